#include "engine/likelihood_ratio.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// For a large df the tail's Gamma(df / 2) overflows on the way to a quotient that does not:
// with the overflow let through, the tail comes out right (1 for a small G2) instead of throwing.
// The tail is computed in double precision, not promoted to long double: within 2e-14 of it
// relatively, and six times as fast, where long double is the x87's (or in software).
using TailPolicy = boost::math::policies::policy<
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>>;

}  // namespace

LikelihoodRatioTest TestNoInteraction(double total, double interactionBits,
                                      std::span<const std::size_t> shape)
{
    LikelihoodRatioTest test;
    test.g2 = 2.0 * total * std::numbers::ln2 * interactionBits;
    test.df = 1;
    for (const std::size_t categories : shape) test.df *= categories - 1;
    // Rounding can leave a zero divergence a hair below zero, which is no evidence at all.
    const double g2 = std::max(test.g2, 0.0);
    if (test.df == 0) {
        test.p = 1.0;
    } else if (std::isinf(g2)) {
        test.p = 0.0;
    } else {
        const boost::math::chi_squared_distribution<double, TailPolicy> chiSquared(
            static_cast<double>(test.df));
        test.p = boost::math::cdf(boost::math::complement(chiSquared, g2));
    }
    return test;
}

}  // namespace engine
