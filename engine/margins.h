#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A set of dimensions: bit d stands for dimension d, the first dimension being bit 0.
using DimensionSet = std::uint32_t;

constexpr DimensionSet AllDimensions(std::size_t dimensions)
{
    return (DimensionSet{1} << dimensions) - 1;
}

// The cells of a margin seen as [outer][categories][inner] around one of its dimensions:
// outer counts the combinations of its dimensions before that one, inner of those after it.
struct Split {
    std::size_t outer = 1;
    std::size_t categories = 1;
    std::size_t inner = 1;
};

// The split of the margin of `dimensions` (cells in the table's order, restricted to those
// dimensions) around dimension d, which must be one of them.
Split SplitAt(std::span<const std::size_t> shape, DimensionSet dimensions, std::size_t d);

// sums[outer][inner] = the cells summed over the split's dimension, category by category in
// order, so that each sum is formed the same way on every platform.
void SumOver(const Split& split, std::span<const double> cells, std::span<double> sums);

// margins[S] for every non-empty set S of dimensions: the table summed over the dimensions
// outside S, its cells in the table's order restricted to S; margins[all] is the table itself
// and margins[0] is empty. Each margin is summed from the smallest margin with one more
// dimension, so a margin costs the size of that one, not of the table.
std::vector<std::vector<double>> SumEveryMargin(std::span<const std::size_t> shape,
                                                std::vector<double> cells);

}  // namespace engine
