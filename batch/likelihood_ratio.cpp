#include "batch/likelihood_ratio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace batch {

LikelihoodRatio TestInteraction(double total, double interactionBits)
{
    // I is a divergence in bits; the deviance is in nats, summed over the N counts.
    const double g2 = 2.0 * total * std::numbers::ln2 * interactionBits;
    // With one degree of freedom, P(chi2 > g) = P(|Z| > sqrt g) = erfc(sqrt(g / 2)). Rounding
    // can leave a zero divergence a hair below zero, which is no evidence at all.
    const double p = std::erfc(std::sqrt(std::max(g2, 0.0) / 2.0));
    return {g2, p};
}

}  // namespace batch
