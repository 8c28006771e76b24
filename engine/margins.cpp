#include "engine/margins.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool Holds(DimensionSet dimensions, std::size_t d) { return (dimensions >> d) & 1; }

std::size_t MarginCells(std::span<const std::size_t> shape, DimensionSet dimensions)
{
    std::size_t cells = 1;
    for (std::size_t d = 0; d < shape.size(); ++d) {
        if (Holds(dimensions, d)) cells *= shape[d];
    }
    return cells;
}

}  // namespace

Split SplitAt(std::span<const std::size_t> shape, DimensionSet dimensions, std::size_t d)
{
    Split split;
    split.categories = shape[d];
    for (std::size_t other = 0; other < shape.size(); ++other) {
        if (!Holds(dimensions, other) || other == d) continue;
        (other < d ? split.outer : split.inner) *= shape[other];
    }
    return split;
}

void SumOver(const Split& split, std::span<const double> cells, std::span<double> sums)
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
    for (std::size_t k = 0; k < split.categories; ++k) {
        for (std::size_t o = 0; o < split.outer; ++o) {
            const double* slice = cells.data() + o * blockSize + k * inner;
            double* out = sums.data() + o * inner;
            if (k == 0) {
                std::copy(slice, slice + inner, out);
            } else {
                for (std::size_t i = 0; i < inner; ++i) out[i] += slice[i];
            }
        }
    }
}

std::vector<std::vector<double>> SumEveryMargin(std::span<const std::size_t> shape,
                                                std::vector<double> cells)
{
    const DimensionSet all = AllDimensions(shape.size());
    std::vector<std::vector<double>> margins(std::size_t{all} + 1);
    margins[all] = std::move(cells);
    // A superset has a larger mask than its subsets: going down, every parent is ready.
    for (DimensionSet set = all - 1; set > 0; --set) {
        std::size_t summedOut = shape.size();
        std::size_t parentCells = 0;
        for (std::size_t d = 0; d < shape.size(); ++d) {
            if (Holds(set, d)) continue;
            const std::size_t size = MarginCells(shape, set | (DimensionSet{1} << d));
            if (summedOut == shape.size() || size < parentCells) {
                summedOut = d;
                parentCells = size;
            }
        }
        const DimensionSet parent = set | (DimensionSet{1} << summedOut);
        margins[set].resize(MarginCells(shape, set));
        SumOver(SplitAt(shape, parent, summedOut), margins[parent], margins[set]);
    }
    return margins;
}

}  // namespace engine
