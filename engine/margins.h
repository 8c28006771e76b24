#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/unroll.h"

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
constexpr Split SplitAt(std::span<const std::size_t> shape, DimensionSet dimensions, std::size_t d)
{
    Split split;
    split.categories = shape[d];
    for (std::size_t other = 0; other < shape.size(); ++other) {
        if (!((dimensions >> other) & 1) || other == d) continue;
        (other < d ? split.outer : split.inner) *= shape[other];
    }
    return split;
}

// sums[r] = cell(r run), + cell(r run + 1), ..., + cell(r run + run - 1), in that order, for
// every r below runs: the sums of runs of neighbours. Four runs at a time, so that the four
// chains of additions overlap. cell(i) gives the value of cell i, and may scale it as it does.
// Inlined, with its loops unrolled where runs and run are known to the compiler.
template <class Cell>
[[gnu::always_inline]] inline void SumRuns(std::size_t runs, std::size_t run, Cell cell,
                                           double* sums)
{
    std::size_t r = 0;
    for (; r + 4 <= runs; r += 4) {
        const std::size_t i = r * run;
        double s0 = cell(i), s1 = cell(i + run), s2 = cell(i + 2 * run), s3 = cell(i + 3 * run);
        ENGINE_UNROLL_SMALL_COUNT
        for (std::size_t k = 1; k < run; ++k) {
            s0 += cell(i + k);
            s1 += cell(i + run + k);
            s2 += cell(i + 2 * run + k);
            s3 += cell(i + 3 * run + k);
        }
        sums[r] = s0;
        sums[r + 1] = s1;
        sums[r + 2] = s2;
        sums[r + 3] = s3;
    }
    ENGINE_UNROLL_SMALL_COUNT
    for (; r < runs; ++r) {
        double sum = cell(r * run);
        ENGINE_UNROLL_SMALL_COUNT
        for (std::size_t k = 1; k < run; ++k) sum += cell(r * run + k);
        sums[r] = sum;
    }
}

// sums[outer][inner] = the cells summed over the split's dimension, category by category in
// order, so that each sum is formed the same way on every platform. Inlined, with its loops
// unrolled where the split is known to the compiler.
[[gnu::always_inline]] inline void SumOver(const Split& split, std::span<const double> cells,
                                           std::span<double> sums)
{
    // Category by category over the whole margin: each sum grows in the order of the
    // categories, and consecutive additions go to different sums, so none waits for another.
    const std::size_t inner = split.inner;
    const std::size_t blockSize = split.categories * inner;
    // Over the last dimension each sum is a run of neighbours.
    if (inner == 1) {
        SumRuns(
            split.outer, split.categories, [&cells](std::size_t i) { return cells[i]; },
            sums.data());
        return;
    }
    ENGINE_UNROLL_SMALL_COUNT
    for (std::size_t k = 0; k < split.categories; ++k) {
        ENGINE_UNROLL_SMALL_COUNT
        for (std::size_t o = 0; o < split.outer; ++o) {
            const double* slice = cells.data() + o * blockSize + k * inner;
            double* out = sums.data() + o * inner;
            if (k == 0) {
                std::copy(slice, slice + inner, out);
            } else {
                ENGINE_UNROLL_SMALL_COUNT
                for (std::size_t i = 0; i < inner; ++i) out[i] += slice[i];
            }
        }
    }
}

// margins[S] for every non-empty set S of dimensions: the table summed over the dimensions
// outside S, its cells in the table's order restricted to S; margins[all] is the table itself
// and margins[0] is empty. Each margin is summed from the smallest margin with one more
// dimension, so a margin costs the size of that one, not of the table.
std::vector<std::vector<double>> SumEveryMargin(std::span<const std::size_t> shape,
                                                std::vector<double> cells);

}  // namespace engine
