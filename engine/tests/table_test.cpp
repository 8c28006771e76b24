/*
 * Tests the engine's checks on shapes and entries. The Shapes cases pin the text ShapeText gives a
 * shape and the message ShapeProblem returns, which is empty for an accepted shape. RefusedTables
 * feeds bad tables to both ComputeInformation and InteractionOfShape(...).Compute and requires the
 * same TableError message from each. A last test checks that a negative-zero entry is accepted and
 * adds nothing to the total.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/information.h"
#include "engine/table.h"

namespace {

using Shape = std::vector<std::size_t>;

// problem is the exact ShapeProblem message; the accepted shapes expect none.
struct ShapeCase {
    const char* name;
    Shape shape;
    std::string text;
    std::string problem;
    // Lets gtest name a failing case instead of printing the struct's bytes.
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheirTextAndProblem)
{
    const ShapeCase& c = GetParam();
    EXPECT_EQ(engine::ShapeText(c.shape), c.text);
    EXPECT_EQ(engine::ShapeProblem(c.shape), c.problem);
}

// The largest size_t, put before a zero: the refusal must name the empty dimension, not a cell
// count.
constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();

// The bounds: 2 to 8 dimensions, at least one category each, at most 1048576 = 1024 x 1024 cells.
// MostCells sits on the cell bound, and OneCellTooMany, with 1025 x 1024 = 1049600 cells, is just
// past it.
INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    testing::Values(
        ShapeCase{"TwoByTwo", {2, 2}, "2x2", ""}, ShapeCase{"Mixed", {3, 4, 2}, "3x4x2", ""},
        ShapeCase{"OneCategory", {3, 1, 4}, "3x1x4", ""},
        ShapeCase{"EightDimensions", {2, 2, 2, 2, 2, 2, 2, 2}, "2x2x2x2x2x2x2x2", ""},
        ShapeCase{"MostCells", {1024, 1024}, "1024x1024", ""},
        ShapeCase{"OneDimension", {5}, "5", "A table has 2 to 8 dimensions; this one has 1."},
        ShapeCase{"NineDimensions",
                  {2, 2, 2, 2, 2, 2, 2, 2, 2},
                  "2x2x2x2x2x2x2x2x2",
                  "A table has 2 to 8 dimensions; this one has 9."},
        ShapeCase{"NoCategory", {3, 0, 2}, "3x0x2", "Dimension 2 of the table has no category."},
        ShapeCase{"OneCellTooMany",
                  {1025, 1024},
                  "1025x1024",
                  "The table 1025x1024 has more than 1048576 cells, the most there can be."},
        // A product of these wraps around to zero; the table must still be refused.
        ShapeCase{"ProductWrapsAround",
                  {std::size_t{1} << 32, std::size_t{1} << 32, 2},
                  "4294967296x4294967296x2",
                  "The table 4294967296x4294967296x2 has more than 1048576 cells, the most "
                  "there can be."},
        ShapeCase{"NoCategoryAfterAHugeOne",
                  {kHuge, 0},
                  std::to_string(kHuge) + "x0",
                  "Dimension 2 of the table has no category."}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// A table that must be refused and the exact what() text expected for it.
struct RefusedCase {
    const char* name;
    engine::Table table;
    std::string message;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedTables : public testing::TestWithParam<RefusedCase> {};

// What compute throws, or "computed".
template <class Compute>
std::string Refusal(Compute compute)
{
    // Only TableError is caught, so any other exception still fails the test. A call that returns
    // yields "computed", which matches no expected message.
    try {
        compute();
    } catch (const engine::TableError& error) {
        return error.what();
    }
    return "computed";
}

TEST_P(RefusedTables, ThrowTheUsersMessage)
{
    const engine::Table& table = GetParam().table;
    // Both entry points must refuse with the same text, so a check made by only one of them shows
    // up as a mismatch.
    EXPECT_EQ(Refusal([&] { engine::ComputeInformation(table); }), GetParam().message);
    EXPECT_EQ(Refusal([&] { engine::InteractionOfShape(table.shape).Compute(table.cells); }),
              GetParam().message);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Messages name cells by 1-based categories, the last dimension fastest: cell 2 of 2x2x2 is (1, 2,
// 1) and cell 1 of 2x2 is (1, 2). In TotalBeyondDouble, each entry is finite but 1e308 + 1e308
// exceeds the largest double.
INSTANTIATE_TEST_SUITE_P(
    All, RefusedTables,
    testing::Values(
        RefusedCase{
            "ShapeProblem", {{4}, {1, 2, 3, 4}}, "A table has 2 to 8 dimensions; this one has 1."},
        RefusedCase{
            "TooFewEntries", {{2, 3}, {1, 2, 3, 4, 5}}, "The table 2x3 needs 6 entries; it has 5."},
        // Cell 5 of a 2x3 table is the second category of the first dimension and the third
        // of the second.
        RefusedCase{"NegativeEntry",
                    {{2, 3}, {1, 2, 3, 4, 5, -0.5}},
                    "Negative entry: the entry for cell (2, 3) is below zero; entries are counts "
                    "or frequencies."},
        RefusedCase{"NotANumber",
                    {{2, 2, 2}, {1, 1, std::nan(""), 1, 1, 1, 1, 1}},
                    "Not a number: the entry for cell (1, 2, 1) is not a finite number."},
        RefusedCase{"Infinite",
                    {{2, 2}, {1, kInfinity, 1, 1}},
                    "Not a number: the entry for cell (1, 2) is not a finite number."},
        RefusedCase{"ZeroTotal",
                    {{2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
                    "Division by zero: the entries add up to zero."},
        RefusedCase{"TotalBeyondDouble",
                    {{2, 2}, {1e308, 1e308, 0, 0}},
                    "Overflow: the total of the entries is beyond the double-precision range."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// -0.0 is not below zero, so it is accepted, and the total is 0 + 1 + 1 + 1 = 3.
TEST(ComputeInformation, TakesNegativeZeroAsZero)
{
    const auto information = engine::ComputeInformation({{2, 2}, {-0.0, 1, 1, 1}});
    EXPECT_EQ(information.total, 3.0);
}

}  // namespace
