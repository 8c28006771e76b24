/*
 * Seeds generators and draws multinomial tables as a chain of binomial draws. The constructor
 * works back from the last cell to fix each positive-weight cell's share of the weight that
 * remains. Draw then walks forward, drawing each cell from the count still left and giving the
 * last cell the remainder, so every drawn table sums to the total.
 */
#include "engine/multinomial.h"

#include <algorithm>
#include <boost/random/binomial_distribution.hpp>
#include <boost/random/seed_seq.hpp>
#include <cassert>

namespace engine {

RandomGenerator SeededGenerator(std::uint64_t seed, std::uint64_t stream)
{
    const auto low = [](std::uint64_t value) { return static_cast<std::uint32_t>(value); };
    const auto high = [](std::uint64_t value) { return static_cast<std::uint32_t>(value >> 32); };
    boost::random::seed_seq sequence{low(seed), high(seed), low(stream), high(stream)};
    return RandomGenerator(sequence);
}

MultinomialSampler::MultinomialSampler(std::span<const double> weights, long long total)
    : total_(total)
{
    double rest = 0.0;
    for (std::size_t cell = weights.size(); cell-- > 0;) {
        assert(weights[cell] >= 0.0);
        if (weights[cell] == 0.0) continue;
        rest += weights[cell];
        // Going backwards, rest holds the weight of this cell and all cells after it. Example:
        // weights 1, 0, 3 give the last cell a share of 3/3 = 1 and the first a share of 1/4; the
        // zero cell is skipped.
        cells_.push_back({cell, weights[cell] / rest});
    }
    assert(!cells_.empty());
    std::reverse(cells_.begin(), cells_.end());
}

void MultinomialSampler::Draw(RandomGenerator& generator, std::span<double> table) const
{
    long long left = total_;
    for (std::size_t k = 0; k + 1 < cells_.size(); ++k) {
        long long drawn = 0;
        if (left > 0) {
            drawn = boost::random::binomial_distribution<long long, double>(
                left, cells_[k].share)(generator);
        }
        table[cells_[k].index] = static_cast<double>(drawn);
        left -= drawn;
    }
    table[cells_.back().index] = static_cast<double>(left);
}

}  // namespace engine
