#pragma once

#include <boost/random/mersenne_twister.hpp>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Boost defines this generator's seeding and output, so every platform draws the same numbers.
using RandomGenerator = boost::random::mt19937_64;

// A generator whose numbers depend only on (seed, stream).
RandomGenerator SeededGenerator(std::uint64_t seed, std::uint64_t stream);

// Tables of a given total from the multinomial distribution of a table's proportions, drawn
// cell by cell: a cell's count is binomial in the total that the cells before it left, with the
// cell's share of the weights from it on. Cells of weight zero draw nothing.
class MultinomialSampler {
public:
    // weights: >= 0, not all zero; total: whole number of the tables drawn.
    MultinomialSampler(std::span<const double> weights, long long total);

    // Fills the cells of positive weight; table has a cell for each weight, and its other
    // cells are left as they are.
    void Draw(RandomGenerator& generator, std::span<double> table) const;

private:
    struct Cell {
        std::size_t index;
        double share;  // of the weights of this cell and those after it
    };
    std::vector<Cell> cells_;
    long long total_;
};

}  // namespace engine
