#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/entropy.h"
#include "engine/fit.h"
#include "engine/information.h"
#include "engine/margins.h"

namespace {

using Shape = std::vector<std::size_t>;

struct KnownCase {
    const char* name;
    engine::Table table;
    double t, i, r;  // in bits
    friend void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }
};

class KnownValues : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownValues, ComeOut)
{
    const KnownCase& c = GetParam();
    const auto information = engine::ComputeInformation(c.table);
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    EXPECT_NEAR(information.t, c.t, 1e-12);
    EXPECT_NEAR(*information.i, c.i, 1e-12);
    EXPECT_NEAR(*information.r, c.r, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, KnownValues,
    testing::Values(
        // Cells 000, 011, 101 and 110: any two dimensions are independent, the third is their
        // exclusive or.
        KnownCase{"ExclusiveOr", {{2, 2, 2}, {1, 0, 0, 1, 0, 1, 1, 0}}, -1.0, 1.0, 0.0},
        KnownCase{"Cells000And111", {{2, 2, 2}, {3, 0, 0, 0, 0, 0, 0, 3}}, 1.0, 0.0, 1.0},
        // Four bits of even parity: every three are independent. T4 = 4 - 12 + 12 - 3.
        KnownCase{"FourBitParity",
                  {{2, 2, 2, 2}, {1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1}},
                  1.0,
                  1.0,
                  0.0},
        // Two dimensions: T is the mutual information, which I measures too; R = T - I.
        KnownCase{"TwoCopiedBits", {{2, 2}, {5, 0, 0, 5}}, 1.0, 1.0, 0.0},
        // The third category is the sum of the other two modulo 3: log2 3 bits of synergy.
        KnownCase{"SumModuloThree",
                  {{3, 3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0,
                               1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0}},
                  -std::log2(3.0),
                  std::log2(3.0),
                  0.0}),
    [](const testing::TestParamInfo<KnownCase>& info) { return std::string(info.param.name); });

// A product of one factor per dimension: every dimension independent of the others.
engine::Table IndependentTable(const Shape& shape)
{
    std::mt19937_64 random(engine::CellCount(shape));
    std::vector<std::vector<double>> factors;
    for (const std::size_t categories : shape) {
        factors.emplace_back(categories);
        for (double& f : factors.back()) f = std::uniform_int_distribution<int>(1, 9)(random);
    }
    engine::Table table{shape, std::vector<double>(engine::CellCount(shape), 1.0)};
    for (std::size_t cell = 0; cell < table.cells.size(); ++cell) {
        for (std::size_t d = shape.size(), rest = cell; d-- > 0; rest /= shape[d]) {
            table.cells[cell] *= factors[d][rest % shape[d]];
        }
    }
    return table;
}

class Independent : public testing::TestWithParam<Shape> {};

TEST_P(Independent, HasNoInformationAndFitsInOnePass)
{
    const auto information = engine::ComputeInformation(IndependentTable(GetParam()));
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    EXPECT_NEAR(information.t, 0.0, 1e-12);
    EXPECT_NEAR(*information.i, 0.0, 1e-12);
    EXPECT_NEAR(*information.r, 0.0, 1e-12);
    EXPECT_EQ(information.passes, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Independent,
                         testing::Values(Shape{2, 2}, Shape{3, 4}, Shape{2, 2, 2}, Shape{2, 3, 4},
                                         Shape{3, 3, 3, 3}, Shape{2, 2, 2, 2, 2},
                                         Shape{4, 2, 3, 2, 2, 3}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return engine::ShapeText(info.param);
                         });

// A dimension with one category adds nothing: every entropy with it equals the one without.
TEST(ComputeInformation, ADimensionWithOneCategoryHasNoInformation)
{
    for (const Shape& shape : {Shape{3, 1, 4}, Shape{1, 5}, Shape{2, 2, 1, 3}}) {
        engine::Table table{shape, std::vector<double>(engine::CellCount(shape))};
        for (std::size_t cell = 0; cell < table.cells.size(); ++cell) {
            table.cells[cell] = static_cast<double>((cell * 7) % 5);
        }
        const auto information = engine::ComputeInformation(table);
        ASSERT_TRUE(information.i.has_value()) << information.fitError;
        EXPECT_NEAR(information.t, 0.0, 1e-12) << engine::ShapeText(shape);
        EXPECT_NEAR(*information.i, 0.0, 1e-12) << engine::ShapeText(shape);
        EXPECT_EQ(information.passes, 1) << engine::ShapeText(shape);
    }
}

struct IdentityCase {
    Shape shape;
    int leastCount;  // 0 leaves empty cells here and there
    friend void PrintTo(const IdentityCase& c, std::ostream* os)
    {
        *os << engine::ShapeText(c.shape) << " from " << c.leastCount;
    }
};

class FittedTable : public testing::TestWithParam<IdentityCase> {};

// R is formed from the identity R = T + (-1)^(n+1) I; here it is checked against T of the
// fitted table itself.
TEST_P(FittedTable, HasTheTThatTheIdentityGives)
{
    const IdentityCase& c = GetParam();
    std::mt19937_64 random(c.shape.size() * 100 + c.leastCount);
    int compared = 0;
    double largestI = 0.0;
    for (int index = 0; index < 20; ++index) {
        engine::Table table{c.shape, std::vector<double>(engine::CellCount(c.shape))};
        for (double& x : table.cells)
            x = std::uniform_int_distribution<int>(c.leastCount, 9)(random);
        const auto information = engine::ComputeInformation(table);
        if (!information.i) continue;
        ++compared;
        engine::NoInteractionFit fit(c.shape);
        fit.SetKept(engine::KeptShares(engine::SumEveryMargin(c.shape, table.cells), c.shape.size(),
                                       information.total));
        fit.Run();
        const double fittedT = engine::ComputeT(engine::EntropiesOfEveryMargin(
            engine::SumEveryMargin(c.shape, {fit.Cells().begin(), fit.Cells().end()}), 1.0));
        EXPECT_NEAR(*information.r, fittedT, 1e-9);
        largestI = std::max(largestI, *information.i);
    }
    // The sign of I in the identity shows only where I is far from zero.
    EXPECT_GT(largestI, 1e-3);
    // Empty cells can put the fit on the boundary, where it does not converge; most converge.
    EXPECT_GE(compared, c.leastCount > 0 ? 20 : 10);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FittedTable,
    testing::Values(IdentityCase{{2, 3}, 1}, IdentityCase{{2, 2, 2}, 1}, IdentityCase{{3, 4, 5}, 1},
                    IdentityCase{{3, 4, 5}, 0}, IdentityCase{{2, 2, 2, 2}, 1},
                    IdentityCase{{2, 3, 2, 3}, 1}, IdentityCase{{2, 3, 2, 3}, 0},
                    IdentityCase{{2, 2, 2, 2, 2}, 1}, IdentityCase{{3, 2, 2, 2, 2, 2}, 1},
                    IdentityCase{{2, 2, 2, 2, 2, 2, 2}, 1}),
    [](const testing::TestParamInfo<IdentityCase>& info) {
        return engine::ShapeText(info.param.shape) +
               (info.param.leastCount == 0 ? "_WithEmptyCells" : "");
    });

class InteractionOfShape : public testing::TestWithParam<Shape> {};

// One object for table after table, as a test of many rows uses it: each gives what
// ComputeInformation gives, bit for bit, whatever the tables before it left in its buffers.
// Empty first and last cells put a fit on the boundary, at the pass bound; a dominant cell
// takes one through thousands of passes.
TEST_P(InteractionOfShape, GivesComputeInformationsNAndI)
{
    const Shape& shape = GetParam();
    engine::InteractionOfShape interactionOfShape(shape);
    std::mt19937_64 random(engine::CellCount(shape));
    for (int index = 0; index < 40; ++index) {
        engine::Table table{shape, std::vector<double>(engine::CellCount(shape))};
        for (double& x : table.cells) x = std::uniform_int_distribution<int>(index % 2, 9)(random);
        if (index % 5 == 0) table.cells[index % table.cells.size()] = 1e6;
        if (index % 8 == 3) table.cells.front() = table.cells.back() = 0;
        const auto expected = engine::ComputeInformation(table);
        const auto interaction = interactionOfShape.Compute(table.cells);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(interaction.total),
                  std::bit_cast<std::uint64_t>(expected.total));
        EXPECT_EQ(interaction.passes, expected.passes) << index;
        EXPECT_EQ(interaction.fitError, expected.fitError) << index;
        ASSERT_EQ(interaction.i.has_value(), expected.i.has_value()) << index;
        if (expected.i) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*interaction.i),
                      std::bit_cast<std::uint64_t>(*expected.i))
                << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InteractionOfShape,
                         testing::Values(Shape{2, 2}, Shape{2, 2, 2}, Shape{3, 4, 5},
                                         Shape{2, 2, 2, 2}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return engine::ShapeText(info.param);
                         });

// A combination of two categories that never occurs: its margin cell is empty, and the fit
// keeps it empty while it fits the rest.
TEST(ComputeInformation, FitsAroundAnEmptyMarginCell)
{
    const Shape shape{3, 4, 5};
    engine::Table table{shape, std::vector<double>(engine::CellCount(shape))};
    std::mt19937_64 random(12);
    for (std::size_t cell = 0; cell < table.cells.size(); ++cell) {
        const bool firstTwoAre2And3 = cell / 20 == 2 && cell / 5 % 4 == 3;
        table.cells[cell] =
            firstTwoAre2And3 ? 0 : std::uniform_int_distribution<int>(1, 50)(random);
    }
    const auto information = engine::ComputeInformation(table);
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    EXPECT_GT(*information.i, 0.0);
    EXPECT_TRUE(std::isfinite(*information.i));
}

// Entries 1e300 apart: the fitted share of cell 010 underflows to zero, and with it the product
// of the factors of its B-C margin cell, whose observed share is not zero. I from the margins is
// not finite there; the cells give it.
TEST(ComputeInformation, TakesIFromTheCellsWhereAProductOfFactorsUnderflows)
{
    const auto information = engine::ComputeInformation({{2, 2, 2}, {0, 1e300, 1, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    EXPECT_NEAR(*information.i, 0.0, 1e-12);
}

// The largest table there can be: 2^20 cells in 8 dimensions.
TEST(ComputeInformation, RunsOnTheLargestShape)
{
    const Shape shape{8, 8, 8, 8, 4, 4, 4, 4};
    engine::Table table{shape, std::vector<double>(engine::kMaxCells)};
    std::mt19937_64 random(8);
    for (double& x : table.cells) x = std::uniform_int_distribution<int>(1, 9)(random);
    const auto information = engine::ComputeInformation(table);
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    EXPECT_GT(*information.i, 0.0);
    EXPECT_TRUE(std::isfinite(information.t));
}

}  // namespace
