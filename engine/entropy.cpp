#include "engine/entropy.h"

#include <bit>
#include <cmath>

#include "engine/margins.h"

namespace engine {

double EntropyBits(std::span<const double> probabilities)
{
    double h = 0.0;
    for (const double p : probabilities) {
        if (p > 0.0) h -= p * std::log2(p);
    }
    return h;
}

double ComputeT(const std::vector<std::vector<double>>& margins)
{
    double t = 0.0;
    for (DimensionSet set = 1; set < margins.size(); ++set) {
        const double h = EntropyBits(margins[set]);
        t = std::popcount(set) % 2 == 1 ? t + h : t - h;
    }
    return t;
}

}  // namespace engine
