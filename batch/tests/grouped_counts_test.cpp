/*
 * Checks how GroupedCounts turns rows of long input into one count table per group plus a pooled
 * table. Each row goes to Add with its line number, its fields, whether it ended inside an open
 * quote, the column positions, a "." and a file name that shows in messages. Keys, tables and
 * errors are then read by the group's index. Groups take the order of their first rows and
 * categories the byte order of their texts. A bad row fails its own group while the other groups
 * stay whole.
 */
#include "batch/grouped_counts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Dimensions a and b with counts in n, grouped by g; the names show in messages, such as the
// column "b" of an empty category.
const batch::LongInput kCounted{{"a", "b"}, "n", {"g"}};
// Rows of g, a, b, n.
const batch::LongColumns kColumns{{1, 2}, 3, {0}};

batch::GroupedCounts Grouped(const Rows& rows, const batch::LongInput& input = kCounted,
                             const batch::LongColumns& columns = kColumns)
{
    batch::GroupedCounts counts(input);
    long line = 2;
    for (const std::vector<std::string>& fields : rows) {
        counts.Add({line++, fields, false}, columns, ".", "");
    }
    return counts;
}

void ExpectSameTable(const batch::CountTable& a, const batch::CountTable& b)
{
    EXPECT_EQ(a.table.shape, b.table.shape);
    EXPECT_EQ(a.table.cells, b.table.cells);
    EXPECT_EQ(a.categoriesZeroAndOne, b.categoriesZeroAndOne);
}

TEST(GroupedCounts, CategoriesInTheOrderOfTheirBytesGroupsInTheOrderOfTheirRows)
{
    const batch::GroupedCounts counts = Grouped({{"west", "b", "9", "1"},
                                                 {"east", "a", "10", "2"},
                                                 {"west", "a", " 10 ", "4"},
                                                 {"west", "b", "9", "8"},
                                                 {"west", "c", "10", ""}});
    ASSERT_EQ(counts.GroupCount(), 2u);
    EXPECT_EQ(counts.GroupKey(0), std::vector<std::string>{"west"});
    EXPECT_EQ(counts.GroupKey(1), std::vector<std::string>{"east"});
    const batch::CountTable west = counts.GroupTable(0);
    // a, b, c by 10, 9: "10" sorts before "9", and an empty count is 0.
    EXPECT_EQ(west.table.shape, (std::vector<std::size_t>{3, 2}));
    // " 10 " counts as "10". West's table is a by 10, 9 in row-major order: (a,10) is cell 0 and
    // holds 4, (b,9) is cell 1×2+1 = 3 and holds 1 + 8 = 9, and (c,10) with its empty count holds
    // 0.
    EXPECT_EQ(west.table.cells, (std::vector<double>{4, 0, 0, 9, 0, 0}));
    const batch::CountTable pooled = counts.PooledTable();
    EXPECT_EQ(pooled.table.shape, (std::vector<std::size_t>{3, 2}));
    // East adds its 2 to cell (a,10), giving 6; the pooled table spans the categories of every
    // group.
    EXPECT_EQ(pooled.table.cells, (std::vector<double>{6, 0, 0, 9, 0, 0}));
}

TEST(GroupedCounts, RecordsAndCountsGiveTheSameTables)
{
    // With no count column each row is one record: x,p,u three times, x,q,u twice and y,p,v once,
    // the same counts as the rows above.
    const batch::LongInput records{{"a", "b"}, std::nullopt, {"g"}};
    const batch::GroupedCounts counted =
        Grouped({{"x", "p", "u", "3"}, {"x", "q", "u", "2"}, {"y", "p", "v", "1"}});
    const batch::GroupedCounts recorded = Grouped({{"x", "p", "u"},
                                                   {"y", "p", "v"},
                                                   {"x", "q", "u"},
                                                   {"x", "p", "u"},
                                                   {"x", "p", "u"},
                                                   {"x", "q", "u"}},
                                                  records, {{1, 2}, std::nullopt, {0}});
    ASSERT_EQ(recorded.GroupCount(), 2u);
    for (std::size_t g = 0; g < 2; ++g) {
        ExpectSameTable(counted.GroupTable(g), recorded.GroupTable(g));
    }
    ExpectSameTable(counted.PooledTable(), recorded.PooledTable());
}

// The groups' tables match by their keys, whatever order the groups come in.
TEST(GroupedCounts, RowOrderChangesNoTable)
{
    std::mt19937 random(7);
    Rows rows;
    for (int k = 0; k < 2000; ++k) {
        rows.push_back({"g" + std::to_string(random() % 5), "a" + std::to_string(random() % 7),
                        "b" + std::to_string(random() % 4), std::to_string(random() % 1000)});
    }
    Rows shuffled = rows;
    // Shuffled with the generator that drew the rows, so every run draws and orders the same rows.
    std::shuffle(shuffled.begin(), shuffled.end(), random);

    const batch::GroupedCounts a = Grouped(rows);
    const batch::GroupedCounts b = Grouped(shuffled);
    ASSERT_EQ(a.GroupCount(), 5u);
    ASSERT_EQ(b.GroupCount(), 5u);
    for (std::size_t g = 0; g < 5; ++g) {
        const auto key = a.GroupKey(g);
        std::size_t h = 0;
        while (b.GroupKey(h) != key) ++h;
        ExpectSameTable(a.GroupTable(g), b.GroupTable(h));
    }
    ExpectSameTable(a.PooledTable(), b.PooledTable());
}

struct ZeroOneCase {
    const char* name;
    Rows rows;  // a, b, c
    bool zeroAndOne;
    friend void PrintTo(const ZeroOneCase& c, std::ostream* os) { *os << c.name; }
};

class ZeroAndOne : public testing::TestWithParam<ZeroOneCase> {};

// With no group columns all rows form the one group at index 0. The flag needs each dimension's
// categories to be exactly the texts 0 and 1: "00" is compared as text and fails, a dimension
// holding only "1" fails, and so does a third category.
TEST_P(ZeroAndOne, WhenEachDimensionHoldsBothAndNoOther)
{
    const batch::LongInput records{{"a", "b", "c"}, std::nullopt, {}};
    const batch::GroupedCounts counts =
        Grouped(GetParam().rows, records, {{0, 1, 2}, std::nullopt, {}});
    EXPECT_EQ(counts.GroupTable(0).categoriesZeroAndOne, GetParam().zeroAndOne);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, ZeroAndOne,
    testing::Values(
        ZeroOneCase{"EachHasBoth", {{"1", "1", "0"}, {"0", "0", "1"}}, true},
        ZeroOneCase{"OneLacksZero", {{"1", "1", "0"}, {"1", "0", "1"}}, false},
        ZeroOneCase{"LeadingZero", {{"1", "1", "00"}, {"0", "0", "1"}}, false},
        ZeroOneCase{"ThirdCategory", {{"1", "2", "0"}, {"0", "0", "1"}, {"1", "1", "1"}}, false}),
    [](const testing::TestParamInfo<ZeroOneCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::vector<std::string> row;  // g, a, b, n
    std::string error;
    // Set when the row ended inside an open quote, which fails the row whatever its fields hold.
    bool unterminatedQuote = false;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class RowErrors : public testing::TestWithParam<ErrorCase> {};

// The bad row is on line 3, between good rows of its group and of another group.
TEST_P(RowErrors, FailTheirGroupOnly)
{
    const ErrorCase& c = GetParam();
    batch::GroupedCounts counts(kCounted);
    counts.Add({2, {"x", "p", "u", "1"}, false}, kColumns, ".", "");
    counts.Add({3, c.row, c.unterminatedQuote}, kColumns, ".", "");
    counts.Add({4, {"x", "q", "v", "1"}, false}, kColumns, ".", "");
    counts.Add({5, {"y", "q", "v", "1"}, false}, kColumns, ".", "");
    ASSERT_EQ(counts.GroupCount(), 2u);
    EXPECT_EQ(counts.GroupError(0), c.error);
    EXPECT_EQ(counts.GroupError(1), "");
    // Group y's table holds only its own categories, q and v, so it is one cell with its one
    // count.
    EXPECT_EQ(counts.GroupTable(1).table.cells, std::vector<double>{1});
}

// Messages quote the field as read: "-2" parses but is refused as negative, "1e400" overflows a
// double, and a category of spaces is empty even though this row has no count field.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowErrors,
    testing::Values(
        ErrorCase{"CountNotANumber",
                  {"x", "p", "u", "n/a"},
                  "The count on line 3 (\"n/a\") is not a number."},
        ErrorCase{"CountNegative",
                  {"x", "p", "u", "-2"},
                  "The count on line 3 (\"-2\") is negative; counts are zero or more."},
        ErrorCase{"CountBeyondDoubles",
                  {"x", "p", "u", "1e400"},
                  "The count on line 3 (\"1e400\") is beyond the double-precision range."},
        ErrorCase{
            "EmptyCategory", {"x", "p", "  "}, "The category in column \"b\" on line 3 is empty."},
        ErrorCase{"UnterminatedQuote",
                  {"x", "p", "u", "1"},
                  "A quoted field on line 3 is not closed before the end of the input.",
                  true}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(GroupedCounts, GroupBeyondTheCellsThereCanBeNamed)
{
    batch::GroupedCounts counts(kCounted);
    for (long k = 0; k < 1025; ++k) {
        counts.Add({k + 2, {"NL", std::to_string(k), std::to_string(k % 1024), "1"}, false},
                   kColumns, ".", "b.csv");
        counts.Add({k + 2, {"BE", "p", "u", "1"}, false}, kColumns, ".", "b.csv");
    }
    EXPECT_EQ(counts.GroupError(0),
              "The table of the group NL has more than 1048576 cells, the most there can be "
              "(1025x1024 categories on line 1026 of b.csv).");
    EXPECT_EQ(counts.GroupError(1), "");
}

}  // namespace
