#include "batch/decomposition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/grouped_counts.h"
#include "batch/table_measures.h"
#include "engine/information.h"

namespace {

struct DecompositionCase {
    const char* name;
    std::vector<std::size_t> shape;       // the grouping first, then the dimensions of each table
    std::vector<std::string> categories;  // the texts of every dimension's categories
    double tolerance;                     // millibits
    friend void PrintTo(const DecompositionCase& c, std::ostream* os) { *os << c.name; }
};

class Decomposition : public testing::TestWithParam<DecompositionCase> {};

// Random counts, some cells empty, written as long input of one row per cell and grouped by
// the first dimension; the groups' shares and the pooled T through the command's own steps.
// What the shares leave of the pooled T must be the T of the table with the grouping as one
// more dimension, by the engine.
TEST_P(Decomposition, BetweenGroupsIsTheTWithTheGroupingAsADimension)
{
    const DecompositionCase& c = GetParam();
    std::mt19937 random(11);
    engine::Table whole{c.shape, std::vector<double>(engine::CellCount(c.shape))};
    for (double& cell : whole.cells) cell = random() % 4 == 0 ? 0.0 : double(random() % 50);

    const std::size_t dimensions = c.shape.size() - 1;
    batch::LongInput input{{}, "n", {"g"}};
    batch::LongColumns columns{{}, dimensions + 1, {0}};
    for (std::size_t d = 0; d < dimensions; ++d) {
        input.dimensions.push_back("d" + std::to_string(d));
        columns.dimensions.push_back(d + 1);
    }
    batch::GroupedCounts counts(input);
    for (std::size_t cell = 0; cell < whole.cells.size(); ++cell) {
        std::vector<std::string> fields(dimensions + 2);
        std::size_t rest = cell;
        for (std::size_t d = c.shape.size(); d-- > 0;) {
            fields[d] = (d == 0 ? "g" : "") + c.categories[rest % c.shape[d]];
            rest /= c.shape[d];
        }
        fields.back() = std::to_string(whole.cells[cell]);
        counts.Add({static_cast<long>(cell) + 2, fields, false}, columns, ".", "");
    }

    ASSERT_EQ(counts.GroupCount(), c.shape[0]);
    std::vector<double> totals;
    std::vector<std::optional<double>> t;
    const batch::TextSettings settings;
    for (std::size_t g = 0; g < counts.GroupCount(); ++g) {
        const batch::CountTable table = counts.GroupTable(g);
        double total = 0.0;
        for (const double cell : table.table.cells) total += cell;
        totals.push_back(total);
        t.push_back(
            batch::MeasureCounts(table.table, table.categoriesZeroAndOne, settings).tMillibits);
    }
    const batch::CountTable pooled = counts.PooledTable();
    const auto pooledT =
        batch::MeasureCounts(pooled.table, pooled.categoriesZeroAndOne, settings).tMillibits;
    const batch::TShares shares = batch::ShareOutT(totals, t, pooledT);

    ASSERT_TRUE(shares.betweenGroups);
    const double expected = engine::ComputeInformation(whole).t * 1000.0;
    EXPECT_NEAR(*shares.betweenGroups, expected, c.tolerance);
}

// The engine's tables agree to rounding; the window's to its single-precision probabilities.
INSTANTIATE_TEST_SUITE_P(
    Tables, Decomposition,
    testing::Values(
        DecompositionCase{"ThreeGroupsOf2x3", {3, 2, 3}, {"a", "b", "c"}, 1e-9},
        DecompositionCase{"FourGroupsOf2x2x2Lettered", {4, 2, 2, 2}, {"p", "q", "r", "s"}, 1e-9},
        DecompositionCase{"FiveGroupsOf3x2x2x2", {5, 3, 2, 2, 2}, {"x", "y", "z", "w", "v"}, 1e-9},
        DecompositionCase{"TwoGroupsOfTheWindowsTables", {2, 2, 2, 2}, {"0", "1"}, 1e-3}),
    [](const testing::TestParamInfo<DecompositionCase>& info) {
        return std::string(info.param.name);
    });

TEST(ShareOutT, AGroupOfNoCountsHoldsNoShare)
{
    const std::vector<double> totals = {30, 0, 10};
    const std::vector<std::optional<double>> t = {8.0, std::nullopt, -4.0};
    const batch::TShares shares = batch::ShareOutT(totals, t, 5.0);
    EXPECT_EQ(shares.groups, (std::vector<std::optional<double>>{6.0, std::nullopt, -1.0}));
    EXPECT_EQ(shares.betweenGroups, 0.0);
}

TEST(ShareOutT, AGroupOfCountsWithoutTLeavesNothingBetween)
{
    const std::vector<double> totals = {30, 5};
    const std::vector<std::optional<double>> t = {8.0, std::nullopt};
    EXPECT_FALSE(batch::ShareOutT(totals, t, 5.0).betweenGroups);
}

}  // namespace
