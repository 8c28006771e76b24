/*
 * Checks how the batch layer picks and formats the measures of a table. The cases expect CodeFor
 * to send a 2×2×2 table with categories zero and one to the window's run, and every other shape
 * tried here to the engine. MeasureCounts and MeasureEntries should give the same result and test
 * texts for the same table, whether it arrives as counts or as typed entries. Engine texts should
 * be the engine's numbers rounded to hundredths. A bad entry should give an error that names its
 * cell by its binary code, with no results.
 */
#include "batch/table_measures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/table_statistic.h"
#include "measures/measures.h"
#include "measures/rounding.h"

namespace {

using batch::MeasuresCode;

// The shape lists the size of each dimension, zeroAndOne says whether the categories are 0 and 1,
// and code is the route CodeFor should return; PrintTo and the naming lambda below both use the
// name.
struct CodeCase {
    const char* name;
    std::vector<std::size_t> shape;
    bool zeroAndOne;
    MeasuresCode code;
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class WhichCode : public testing::TestWithParam<CodeCase> {};

TEST_P(WhichCode, OnlyTheWindowsTableGoesToTheRun)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(batch::CodeFor(c.shape, c.zeroAndOne), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WhichCode,
    testing::Values(CodeCase{"Binary2x2x2", {2, 2, 2}, true, MeasuresCode::WindowRun},
                    CodeCase{"OtherCategories2x2x2", {2, 2, 2}, false, MeasuresCode::Engine},
                    CodeCase{"FourBinaryDimensions", {2, 2, 2, 2}, true, MeasuresCode::Engine},
                    CodeCase{"TwoBinaryDimensions", {2, 2}, true, MeasuresCode::Engine},
                    CodeCase{"ThreeCategories", {2, 3, 2}, false, MeasuresCode::Engine},
                    CodeCase{"OneCategory", {2, 2, 1}, false, MeasuresCode::Engine}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

const batch::TextSettings kTest{".", ".", true};

// The views point into the strings of texts, so the vector has to outlive them. Entries keeps it
// alive by passing a vector that lasts through the whole MeasureEntries call.
std::vector<std::string_view> Views(const std::vector<std::string>& texts)
{
    return {texts.begin(), texts.end()};
}

batch::TableTexts Entries(const std::vector<std::string>& texts,
                          const batch::TextSettings& settings)
{
    return batch::MeasureEntries(Views(texts), settings);
}

// Counts 10 to 80 go in once as numbers and once typed as text. Both should give identical result
// and test texts, and tMillibits should be exactly element 0 of TableStatistic's estimates.
TEST(MeasureCounts, BinaryTableGetsTheRunsTextsAndItsT)
{
    const engine::Table counts{{2, 2, 2}, {10, 20, 30, 40, 50, 60, 70, 80}};
    const batch::TableTexts fromCounts = batch::MeasureCounts(counts, true, kTest);
    const batch::TableTexts fromEntries =
        Entries({"10", "20", "30", "40", "50", "60", "70", "80"}, kTest);
    EXPECT_EQ(fromCounts.results, fromEntries.results);
    EXPECT_EQ(fromCounts.test, fromEntries.test);
    ASSERT_TRUE(fromCounts.tMillibits);
    EXPECT_EQ(*fromCounts.tMillibits, (*batch::TableStatistic(counts.cells))[0]);
    // The same table with other categories is the engine's: the same hundredths here.
    const batch::TableTexts engine = batch::MeasureCounts(counts, false, kTest);
    EXPECT_EQ(engine.results, fromEntries.results);
}

// The texts of the engine's tables are its numbers rounded to hundredths.
TEST(MeasureCounts, EngineTextsAreItsNumbersRounded)
{
    // With 12 cells this table goes to the engine; each result text should be MeasureNumbers'
    // value rounded to hundredths and written with a point.
    const engine::Table counts{{3, 2, 2}, {5, 0, 3, 9, 1, 1, 7, 2, 0, 4, 6, 8}};
    const batch::TableTexts texts = batch::MeasureCounts(counts, false, kTest);
    const auto numbers = batch::MeasureNumbers(counts, false);
    ASSERT_TRUE(numbers);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(texts.results[k],
                  measures::FormatResult(measures::RoundToHundredths((*numbers)[k]), "."));
    }
    EXPECT_EQ(*texts.tMillibits, (*numbers)[0]);
    // Test texts come in the order N, G2, df: N is the sum 5+0+3+9+1+1+7+2+0+4+6+8 = 46, and df
    // for a 3×2×2 table is (3−1)(2−1)(2−1) = 2.
    EXPECT_EQ(texts.test[0], "46");
    EXPECT_EQ(texts.test[2], "2");
}

// When error is set the results are left empty; a success has an empty error.
struct EntriesCase {
    const char* name;
    std::vector<std::string> entries;
    batch::TextSettings settings;
    std::array<std::optional<std::string>, 3> results;
    std::string error;
    friend void PrintTo(const EntriesCase& c, std::ostream* os) { *os << c.name; }
};

class BinaryEntries : public testing::TestWithParam<EntriesCase> {};

TEST_P(BinaryEntries, GiveTheirMeasuresOrTheirError)
{
    const EntriesCase& c = GetParam();
    const batch::TableTexts texts = Entries(c.entries, c.settings);
    EXPECT_EQ(texts.results, c.results);
    EXPECT_EQ(texts.error, c.error);
}

// Even parity of four bits: any three of them say nothing of each other, all four everything.
const std::vector<std::string> kParity4 = {"1", "0", "0", "1", "0", "1", "1", "0",
                                           "0", "1", "1", "0", "1", "0", "0", "1"};

// Cells are named by the binary index of their entry. The fourth of four entries is cell 11, and
// the eleventh of sixteen, index 10, is cell 1010. In ZeroTotal the empty and blank entries are
// read as zero, not refused, so only the total fails. TwoDimensionsIndependent has rows in the
// same ratio, 2:6 as 1:3, so every measure is 0.
INSTANTIATE_TEST_SUITE_P(
    Tables, BinaryEntries,
    testing::Values(
        EntriesCase{"FourBitParity", kParity4, kTest, {"1000", "1000", "0"}, ""},
        EntriesCase{"TwoDimensionsIndependent", {"2", "6", "1", "3"}, kTest, {"0", "0", "0"}, ""},
        EntriesCase{"DecimalCommas",
                    {"0,5", "0", "0", "0,5"},
                    {",", ",", false},
                    {"1000", "1000", "0"},
                    ""},
        EntriesCase{"NotANumberNamesItsCell",
                    {"1", "2", "3", "x y"},
                    kTest,
                    {},
                    "Type mismatch: the entry for 11 (\"x y\") is not a number."},
        EntriesCase{
            "NegativeNamesItsCell",
            {"1", "2", "3", "4", "5", "6", "7", "8", "1", "2", "-3", "4", "5", "6", "7", "8"},
            kTest,
            {},
            "Negative entry: the entry for 1010 (\"-3\") is below zero; entries are "
            "counts or frequencies."},
        EntriesCase{"ZeroTotal",
                    {"0", "", " ", "0"},
                    kTest,
                    {},
                    "Division by zero: the entries add up to zero."}),
    [](const testing::TestParamInfo<EntriesCase>& info) { return std::string(info.param.name); });

// The same rule as CodeFor: flagged binary gives TableStatistic's numbers, unflagged gives the
// engine's, and an all-zero table gives no numbers at all.
TEST(MeasureNumbers, FollowTheRule)
{
    const engine::Table binary{{2, 2, 2}, {3, 0, 0, 3, 0, 3, 3, 0}};
    EXPECT_EQ(batch::MeasureNumbers(binary, true), batch::TableStatistic(binary.cells));
    EXPECT_EQ(batch::MeasureNumbers(binary, false), (engine::Estimates{-1000.0, 1000.0, 0.0}));
    EXPECT_FALSE(batch::MeasureNumbers({{2, 2}, {0, 0, 0, 0}}, false));
}

}  // namespace
