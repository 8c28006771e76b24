#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/output_row.h"

namespace {

using batch::RowFormat;

// Rows of eight values, or of a label and eight values, as a file's first row decides.
const batch::InputTable kEightValues{"", {}, "."};
// Nine fields in the first row give the layout of a label followed by eight values. A plain
// eight-value table has an empty layout.
const batch::InputTable kLabelled{
    "", batch::ReadFirstRow(std::vector<std::string_view>(9, "1"), false, ".").layout, "."};
const batch::InputTable kDecimalCommas{"", {}, ","};

struct RowCase {
    const char* name;
    std::vector<std::string> fields;
    const batch::InputTable& input;
    RowFormat format;
    std::string expected;  // the output row
    bool good;
    // Only the UnterminatedQuote case sets this. There the row fails even though its fields are
    // the good ten to eighty.
    bool unterminatedQuote = false;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class OutputRows : public testing::TestWithParam<RowCase> {};

TEST_P(OutputRows, WriteTheRunsTextsOrItsError)
{
    const RowCase& c = GetParam();
    const std::vector<std::string_view> fields(c.fields.begin(), c.fields.end());
    // The existing text must survive, which shows that AppendOutputRow appends and does not
    // replace.
    std::string out = "before\n";
    EXPECT_EQ(batch::AppendOutputRow({c.input, 7, fields, c.unterminatedQuote}, c.format, out).good,
              c.good);
    EXPECT_EQ(out, "before\n" + c.expected);
}

const std::vector<std::string> kTenToEighty = {"10", "20", "30", "40", "50", "60", "70", "80"};
const RowFormat kPlain{};
const RowFormat kLabels{.labels = true};
const RowFormat kTest{.test = true};
const RowFormat kSemicolonComma{.delimiter = ';', .decimalSeparator = ","};

// Empty fields count as zero: "3", "", "", "3", "", "3", "3", "" gives N = 12. Halving the counts
// to 1,5 gives N = 6 and G2 = 2 * 6 * ln 2 = 8.317766167, the same p table at half the size. A
// field that will not parse is named by its code, and one ten million characters long is quoted
// only as a shortened prefix ending in "...". The output separator follows the RowFormat, not the
// input file.
INSTANTIATE_TEST_SUITE_P(
    Rows, OutputRows,
    testing::Values(
        RowCase{"TenToEighty", kTenToEighty, kEightValues, kPlain, "7,-1.22,0.95,-0.27,\n", true},
        RowCase{"LabelQuotedWhenItHoldsTheDelimiterOrAQuote",
                {"a \"b\", c", "10", "20", "30", "40", "50", "60", "70", "80"},
                kLabelled,
                kLabels,
                "7,\"a \"\"b\"\", c\",-1.22,0.95,-0.27,\n",
                true},
        RowCase{"LabelWithALineBreakQuoted",
                {"two\nlines", "10", "20", "30", "40", "50", "60", "70", "80"},
                kLabelled,
                kLabels,
                "7,\"two\nlines\",-1.22,0.95,-0.27,\n",
                true},
        RowCase{"DecimalComma",
                {"1,0", "2", "3", "4", "5", "6", "7", "8,0"},
                kDecimalCommas,
                kSemicolonComma,
                "7;-1,22;0,95;-0,27;\n",
                true},
        // A file of decimal commas among files of points: the output keeps one separator.
        RowCase{"DecimalCommaInAPointOutput",
                {"1,0", "2", "3", "4", "5", "6", "7", "8,0"},
                kDecimalCommas,
                kPlain,
                "7,-1.22,0.95,-0.27,\n",
                true},
        RowCase{"SevenFields",
                {"1", "2", "3", "4", "5", "6", "7"},
                kEightValues,
                kPlain,
                "7,,,,The row has 7 fields; a row needs 8: the eight values.\n",
                false},
        RowCase{"TenFieldsWithLabelsKeepTheLabel",
                {"x", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
                kLabelled,
                kLabels,
                "7,x,,,,The row has 10 fields; a row needs 9: a label and the eight values.\n",
                false},
        RowCase{"ErrorQuotedWhenItHoldsTheDelimiter",
                {"1", "2"},
                kEightValues,
                kSemicolonComma,
                "7;;;;\"The row has 2 fields; a row needs 8: the eight values.\"\n",
                false},
        RowCase{"EntryNotANumberNamesItsCell",
                {"10", "20", "30", "40", "x", "60", "70", "80"},
                kEightValues,
                kTest,
                "7,,,,,,,,\"Type mismatch: the entry for 100 (\"\"x\"\") is not a number.\"\n",
                false},
        RowCase{"EntryOfTenMegabytesOverflows",
                {"1", std::string(10'000'000, '9'), "1", "1", "1", "1", "1", "1"},
                kEightValues,
                kPlain,
                "7,,,,\"Overflow: the entry for 001 "
                "(\"\"9999999999999999999999999999999999999999...\"\") is beyond the "
                "single-precision range.\"\n",
                false},
        // The fit fails after T is shown: T stays, the rest is empty.
        RowCase{"FitNeverEndsKeepsT",
                {"1", "-3", "-7", "-6", "-8", "-2", "-7", "6"},
                kEightValues,
                kTest,
                "7,940.34,,,,,,,The fit did not converge in 10000000 passes.\n",
                false},
        RowCase{"UnterminatedQuote", kTenToEighty, kEightValues, kPlain,
                "7,,,,A quoted field is not closed before the end of the input.\n", false, true},
        // I is exactly one bit: G2 = 2 * 12 * ln 2; p from R's pchisq.
        RowCase{"TestOfOneBitOverTwelveCounts",
                {"3", "", "", "3", "", "3", "3", ""},
                kEightValues,
                kTest,
                "7,-1000,1000,0,12,16.63553233,1,4.52944731e-05,\n",
                true},
        RowCase{"TestWithoutInteraction",
                {"5", "5", "5", "5", "5", "5", "5", "5"},
                kEightValues,
                kTest,
                "7,0,0,0,40,0,1,1,\n",
                true},
        RowCase{"TestInTheRowsDecimals",
                {"1,5", "", "", "1,5", "", "1,5", "1,5", ""},
                kDecimalCommas,
                RowFormat{.delimiter = ';', .test = true, .decimalSeparator = ","},
                "7;-1000;1000;0;6;8,317766167;1;0,003925917094;\n",
                true}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Without a line number the first field is empty, but the delimiter after it stays.
TEST(OutputRows, CommandLineRowHasNoLine)
{
    const std::vector<std::string_view> fields(kTenToEighty.begin(), kTenToEighty.end());
    std::string out;
    EXPECT_TRUE(
        batch::AppendOutputRow({kEightValues, std::nullopt, fields, false}, kPlain, out).good);
    EXPECT_EQ(out, ",-1.22,0.95,-0.27,\n");
}

TEST(OutputHeader, NamesTheColumnsWithTheDelimiter)
{
    // Columns follow the same order as the rows: file, line, label, T, I, R, then the test's four,
    // then error. A labelName holding the delimiter is quoted.
    EXPECT_EQ(batch::OutputHeader(kPlain), "line,T,I,R,error\n");
    EXPECT_EQ(batch::OutputHeader(RowFormat{.delimiter = '\t', .labels = true, .test = true}),
              "line\tlabel\tT\tI\tR\tN\tG2\tdf\tp\terror\n");
    // Several files; a label column named by the header, quoted when it must be.
    EXPECT_EQ(batch::OutputHeader(RowFormat{
                  .delimiter = ';', .files = true, .labels = true, .labelName = "Jahr; Land"}),
              "file;line;\"Jahr; Land\";T;I;R;error\n");
}

}  // namespace
