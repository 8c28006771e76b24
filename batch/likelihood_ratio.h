#pragma once

namespace batch {

// The likelihood-ratio test of the model without three-way interaction on a table of counts.
struct LikelihoodRatio {
    double g2;  // 2 N ln 2 times I in bits: the deviance of the pairwise-margin model
    double p;   // its upper tail in the chi-square distribution with one degree of freedom
};

LikelihoodRatio TestInteraction(double total, double interactionBits);

}  // namespace batch
