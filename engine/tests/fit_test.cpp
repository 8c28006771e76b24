#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/fit.h"
#include "engine/information.h"
#include "engine/margins.h"

namespace {

using Shape = std::vector<std::size_t>;

// Zeros in 000 and 111: the fitted table that keeps the two-way margins lies on the boundary,
// where cells 000 and 111 are zero, and the fit approaches it only as 1 / passes.
TEST(Fit, EndsAtThePassBoundWithTAndItsMessage)
{
    const auto information = engine::ComputeInformation({{2, 2, 2}, {0, 1, 1, 1, 1, 1, 1, 0}});
    EXPECT_FALSE(information.i.has_value());
    EXPECT_FALSE(information.r.has_value());
    EXPECT_EQ(information.fitError, "The fit did not converge in 100000 passes.");
    EXPECT_EQ(information.passes, engine::kMaxPasses);
    // Six cells of 1/6: one bit in each dimension, H(AB) = log2 6 / 3 + 2 log2 3 / 3.
    EXPECT_NEAR(information.t, 3.0 - 2.0 * std::log2(3.0), 1e-12);
}

struct Family {
    Shape shape;
    int tables;
};

class DominantCell : public testing::TestWithParam<Family> {};

// The slowest tables that converge: one cell 1,000 to 1,000,000 times the others. Each must end
// far below the bound, so that the bound only stops fits that do not converge.
TEST_P(DominantCell, ConvergesFarWithinTheBound)
{
    const Family& f = GetParam();
    std::mt19937_64 random(f.shape.size());
    long slowest = 0;
    for (int index = 0; index < f.tables; ++index) {
        engine::Table table{f.shape, std::vector<double>(engine::CellCount(f.shape))};
        for (double& x : table.cells) x = std::uniform_int_distribution<int>(1, 10)(random);
        const double ratio =
            std::pow(10.0, std::uniform_real_distribution<double>(3.0, 6.0)(random));
        table.cells[std::uniform_int_distribution<std::size_t>(0, table.cells.size() - 1)(random)] =
            std::round(5.0 * ratio);
        const auto information = engine::ComputeInformation(table);
        ASSERT_TRUE(information.i.has_value()) << information.fitError;
        slowest = std::max(slowest, information.passes);
    }
    RecordProperty("slowest", static_cast<int>(slowest));
    std::printf("%s: the slowest of %d tables took %ld passes\n",
                engine::ShapeText(f.shape).c_str(), f.tables, slowest);
    EXPECT_LE(slowest, engine::kMaxPasses / 20);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DominantCell,
                         testing::Values(Family{{2, 2, 2}, 1000}, Family{{2, 2, 2, 2}, 300},
                                         Family{{3, 3, 3}, 300}, Family{{2, 3, 4}, 300},
                                         Family{{5, 5, 5}, 100}, Family{{2, 2, 2, 2, 2}, 100}),
                         [](const testing::TestParamInfo<Family>& info) {
                             return engine::ShapeText(info.param.shape);
                         });

class FitStopsWhen : public testing::TestWithParam<Shape> {};

// The rule is on the table as the last pass left it: every kept margin within the tolerance.
TEST_P(FitStopsWhen, EveryKeptMarginIsWithinTheTolerance)
{
    const Shape& shape = GetParam();
    std::mt19937_64 random(shape.size());
    std::vector<double> counts(engine::CellCount(shape));
    for (double& x : counts) x = std::uniform_int_distribution<int>(1, 1000)(random);
    double total = 0.0;
    for (const double x : counts) total += x;

    const auto observed =
        engine::KeptShares(engine::SumEveryMargin(shape, counts), shape.size(), total);
    engine::NoInteractionFit fit(shape);
    fit.SetKept(observed);
    ASSERT_TRUE(fit.Run());
    const auto fitted = engine::KeptShares(
        engine::SumEveryMargin(shape, {fit.Cells().begin(), fit.Cells().end()}), shape.size(), 1.0);
    for (std::size_t d = 0; d < shape.size(); ++d) {
        for (std::size_t m = 0; m < observed[d].size(); ++m) {
            EXPECT_NEAR(fitted[d][m], observed[d][m], engine::kFitTolerance) << d;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitStopsWhen,
                         testing::Values(Shape{2, 2, 2}, Shape{4, 3, 5}, Shape{2, 3, 2, 2},
                                         Shape{3, 2, 2, 2, 2}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return engine::ShapeText(info.param);
                         });

}  // namespace
