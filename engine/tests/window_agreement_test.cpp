#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/information.h"
#include "measures/entropy.h"
#include "measures/fit.h"

namespace {

using measures::CellTable;

struct Measures {
    double t, i;  // in millibits
};

Measures Window(const CellTable& cells)
{
    const auto p = measures::BuildProbabilityTable(cells);
    return {1000.0 * measures::ComputeT(p),
            1000.0 * measures::ComputeI(measures::FitPairwiseModel(p))};
}

// The engine's measures, or none when its fit does not converge.
std::optional<Measures> Engine(const CellTable& cells)
{
    const auto information =
        engine::ComputeInformation({{2, 2, 2}, std::vector<double>(cells.begin(), cells.end())});
    if (!information.i) return std::nullopt;
    return Measures{1000.0 * information.t, 1000.0 * *information.i};
}

// Single-precision probabilities move the window's figures by a few ten-thousandths of a
// millibit on these tables; its fit stops when a pass changes the estimates by 1e-6 in all.
constexpr double kAgreement = 0.01;  // millibits

struct WindowCase {
    const char* name;
    CellTable cells;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class SameAsTheWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(SameAsTheWindow, WithinAHundredthOfAMillibit)
{
    const CellTable& cells = GetParam().cells;
    const Measures window = Window(cells);
    const auto engine = Engine(cells);
    ASSERT_TRUE(engine.has_value());
    EXPECT_NEAR(engine->t, window.t, kAgreement);
    EXPECT_NEAR(engine->i, window.i, kAgreement);
}

// The core's own tables of non-negative entries on which the engine's fit converges.
INSTANTIATE_TEST_SUITE_P(
    CoreCases, SameAsTheWindow,
    testing::Values(WindowCase{"TenToEighty", {10, 20, 30, 40, 50, 60, 70, 80}},
                    WindowCase{"EightFives", {5, 5, 5, 5, 5, 5, 5, 5}},
                    WindowCase{"EightTenths", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
                    WindowCase{"OneCell", {0, 0, 0, 0, 0, 0, 9, 0}},
                    WindowCase{"Cells000And111", {4, 0, 0, 0, 0, 0, 0, 4}},
                    WindowCase{"FourCellsOfEvenParity", {1, 0, 0, 1, 0, 1, 1, 0}},
                    WindowCase{"ProductOfOneFactorPerDimension", {1, 2, 4, 8, 16, 32, 64, 128}},
                    WindowCase{"RShowsTheSumAfterCancellation", {16, 23, 2, 27, 14, 28, 18, 30}},
                    WindowCase{"TwoAndAHalf", {1, 2, 2.5f, 4, 5, 6, 7, 8}},
                    WindowCase{"FirstCellTwoAndAHalf", {2.5f, 1, 1, 1, 1, 1, 1, 1}},
                    WindowCase{"NumberForms", {7, 3, 0, 0, 0.5f, 5, 1000, 2e-45f}},
                    WindowCase{"TwoToThe24th", {0, 0, 16777216, 0, 0, 0, 0, 0}},
                    WindowCase{"OnesBeside2To24", {1, 1, 16777216, 0, 0, 0, 0, 0}},
                    WindowCase{"ASubnormalCell", {1, 1, 1, 1, 1, 1, 1, 1e-45f}},
                    WindowCase{"Tiny",
                               {1e-30f, 1e-30f, 1e-30f, 1e-30f, 1e-30f, 1e-30f, 1e-30f, 1e-30f}},
                    WindowCase{"Fractions", {0.001f, 1000, 0.5f, 0, 3, 7.25f, 0, 100}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

struct Family {
    const char* name;
    CellTable (*draw)(std::mt19937_64& random, int index);
    friend void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }
};

float Count(std::mt19937_64& random, int most)
{
    return static_cast<float>(std::uniform_int_distribution<int>(0, most)(random));
}

// Small, medium and large counts in turn, as the core's own differential test draws them.
CellTable RandomCounts(std::mt19937_64& random, int index)
{
    const int most = index % 3 == 0 ? 9 : index % 3 == 1 ? 1000 : 10'000'000;
    CellTable cells;
    for (float& x : cells) x = Count(random, most);
    return cells;
}

// One cell 1,000 to 1,000,000 times the others, which are 0 to 9.
CellTable DominantCell(std::mt19937_64& random, int)
{
    CellTable cells;
    for (float& x : cells) x = Count(random, 9);
    const double ratio = std::pow(10.0, std::uniform_real_distribution<double>(3.0, 6.0)(random));
    cells[std::uniform_int_distribution<int>(0, 7)(random)] =
        static_cast<float>(std::round(5.0 * ratio));
    return cells;
}

class SameAsTheWindowOn : public testing::TestWithParam<Family> {};

TEST_P(SameAsTheWindowOn, EveryTableWhoseFitConverges)
{
    std::mt19937_64 random(2024);
    int compared = 0;
    double largestT = 0.0;
    double largestI = 0.0;
    constexpr int kTables = 1500;
    for (int index = 0; index < kTables; ++index) {
        const CellTable cells = GetParam().draw(random, index);
        if (cells == CellTable{}) continue;
        const auto engine = Engine(cells);
        if (!engine) continue;  // zeros that put the fit on the boundary
        ++compared;
        const Measures window = Window(cells);
        ASSERT_NEAR(engine->t, window.t, kAgreement) << index;
        ASSERT_NEAR(engine->i, window.i, kAgreement) << index;
        largestT = std::max(largestT, std::fabs(engine->t - window.t));
        largestI = std::max(largestI, std::fabs(engine->i - window.i));
    }
    std::printf("%s: %d of %d tables compared, T within %.2g millibits, I within %.2g\n",
                GetParam().name, compared, kTables, largestT, largestI);
    EXPECT_GE(compared, kTables * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Families, SameAsTheWindowOn,
                         testing::Values(Family{"RandomCounts", RandomCounts},
                                         Family{"DominantCell", DominantCell}),
                         [](const testing::TestParamInfo<Family>& info) {
                             return std::string(info.param.name);
                         });

// Where they differ: with one dominant cell the window's fit stops while a two-way margin is
// still counts away from the observed one. T agrees; I does not.
TEST(DiffersFromTheWindow, WhereItsFitStopsEarly)
{
    const CellTable cells = {23, 0, 8, 48, 50000, 3, 9, 887};
    const Measures window = Window(cells);
    const auto engine = Engine(cells);
    ASSERT_TRUE(engine.has_value());
    EXPECT_NEAR(engine->t, window.t, kAgreement);
    EXPECT_NEAR(window.i, 0.54, 0.005);
    EXPECT_LT(engine->i, 0.00001);
}

}  // namespace
