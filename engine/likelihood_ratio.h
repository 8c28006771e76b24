#pragma once

#include <cstddef>
#include <span>

namespace engine {

// The likelihood-ratio test of the model without n-way interaction on a table of counts.
struct LikelihoodRatioTest {
    double g2;       // 2 N ln 2 I: the deviance of the model, in nats summed over the N counts
    std::size_t df;  // product of (categories - 1); 1 for 2x2x2
    double p;        // upper tail of chi-square(df) at g2
};

// A df of 0 (a dimension with one category) leaves the model nothing to fit but the table: its
// G2 is zero, and p, the upper tail of the point mass at zero, is 1.
LikelihoodRatioTest TestNoInteraction(double total, double interactionBits,
                                      std::span<const std::size_t> shape);

}  // namespace engine
