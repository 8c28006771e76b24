/*
 * Builds every margin of a table by summing downward from the full table, each margin from one
 * already built that has one more dimension.
 */
#include "engine/margins.h"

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
            // The parent with the fewest cells is chosen, and a tie keeps the lowest dimension.
            // Example: for shape 2x3x4, set {0} has parents {0,1} with 6 cells and {0,2} with 8
            // cells, so dimension 1 is summed out of the 6-cell margin. The loop stops above 0, so
            // margins[0] stays empty.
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
