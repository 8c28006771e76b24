/*
 * Checks that engine::SumEveryMargin gives, for every nonempty set of dimensions, the same margins
 * as a plain sum done cell by cell. MarginsCellByCell reads each cell's categories off its index,
 * last dimension fastest, and adds the cell into every margin. The test fills a table of each
 * listed shape with random whole counts and requires both results to be exactly equal.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/margins.h"
#include "engine/table.h"

namespace {

using Shape = std::vector<std::size_t>;

// The margin of every set of dimensions the plain way: each cell's categories, read off its
// index, pick its cell in each margin.
std::vector<std::vector<double>> MarginsCellByCell(const Shape& shape,
                                                   const std::vector<double>& cells)
{
    // Sets are bit masks, bit d for dimension d, so 1 to all are the nonempty sets and entry 0
    // stays an empty vector.
    const engine::DimensionSet all = engine::AllDimensions(shape.size());
    std::vector<std::vector<double>> margins(all + 1);
    for (engine::DimensionSet set = 1; set <= all; ++set) {
        // A margin holds the product of its dimensions' category counts: set 0b101 of a 3x4x5
        // table has 3 x 5 = 15 cells.
        std::size_t size = 1;
        for (std::size_t d = 0; d < shape.size(); ++d) {
            if ((set >> d) & 1) size *= shape[d];
        }
        margins[set].assign(size, 0.0);
    }
    for (std::size_t cell = 0; cell < cells.size(); ++cell) {
        std::vector<std::size_t> categories(shape.size());
        // Categories come off the last dimension first: in 3x4x5, cell 27 gives 27 % 5 = 2, then 5
        // % 4 = 1, then 1 % 3 = 1, so (1, 1, 2).
        for (std::size_t d = shape.size(), rest = cell; d-- > 0; rest /= shape[d]) {
            categories[d] = rest % shape[d];
        }
        for (engine::DimensionSet set = 1; set <= all; ++set) {
            std::size_t index = 0;
            for (std::size_t d = 0; d < shape.size(); ++d) {
                // Kept dimensions stay in order, the last fastest, so the engine's margins must
                // use this layout to compare equal.
                if ((set >> d) & 1) index = index * shape[d] + categories[d];
            }
            margins[set][index] += cells[cell];
        }
    }
    return margins;
}

class EveryMargin : public testing::TestWithParam<Shape> {};

// Whole counts add up exactly in any order, so the two ways must agree to the bit.
TEST_P(EveryMargin, HoldsTheSumsOfTheCells)
{
    const Shape& shape = GetParam();
    // Seeding with the number of dimensions gives each shape its own reproducible table.
    std::mt19937_64 random(shape.size());
    std::vector<double> cells(engine::CellCount(shape));
    for (double& x : cells) x = std::uniform_int_distribution<int>(0, 1000)(random);
    EXPECT_EQ(engine::SumEveryMargin(shape, cells), MarginsCellByCell(shape, cells));
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryMargin,
                         testing::Values(Shape{2, 3}, Shape{2, 2, 2}, Shape{3, 4, 5},
                                         Shape{4, 1, 3}, Shape{2, 3, 2, 5}, Shape{3, 2, 1, 2, 4, 2},
                                         Shape{2, 3, 2, 2, 3, 2, 2, 3}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return engine::ShapeText(info.param);
                         });

}  // namespace
