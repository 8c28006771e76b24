#include <gtest/gtest.h>

#include "measures/pasted_row.h"

namespace {

using Row = std::array<std::string, 8>;

struct PasteCase {
    std::string text;
    std::optional<Row> row;  // empty when the text is not a row of eight
    friend void PrintTo(const PasteCase& c, std::ostream* os)
    {
        *os << testing::PrintToString(c.text);
    }
};

const Row kTenToEighty = {"10", "20", "30", "40", "50", "60", "70", "80"};

class PastedRowTable : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedRowTable, SplitsOnlyARowOrColumnOfEight)
{
    EXPECT_EQ(measures::SplitPastedRow(GetParam().text), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedRowTable,
    testing::Values(
        // A spreadsheet row, a column, and semicolon-separated text, with or without the
        // trailing line break that spreadsheets add.
        PasteCase{"10\t20\t30\t40\t50\t60\t70\t80", kTenToEighty},
        PasteCase{"10\t20\t30\t40\t50\t60\t70\t80\n", kTenToEighty},
        PasteCase{"10\t20\t30\t40\t50\t60\t70\t80\r\n", kTenToEighty},
        PasteCase{"10\n20\n30\n40\n50\n60\n70\n80\n", kTenToEighty},
        PasteCase{"10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n", kTenToEighty},
        PasteCase{"10;20;30;40;50;60;70;80", kTenToEighty},
        // Fields are kept as typed: blanks, spaces, commas and words are the Run's to judge.
        PasteCase{"1,5\t\t 3 \tx\t5\t6\t7\t8", Row{"1,5", "", " 3 ", "x", "5", "6", "7", "8"}},
        PasteCase{"\t\t\t\t\t\t\t", Row{}},
        // Eight fields between runs of spaces, in text with no other separator.
        PasteCase{"10 20 30 40 50 60 70 80", kTenToEighty},
        PasteCase{"  10  20   30 40 50 60 70 80 \r\n", kTenToEighty},
        PasteCase{"1,5 x 3 4 5 6 7 8", Row{"1,5", "x", "3", "4", "5", "6", "7", "8"}},
        // A label first, nine fields: anything the entry grammar does not read as a number
        // with either decimal separator, or a year.
        PasteCase{"Alpha\t10\t20\t30\t40\t50\t60\t70\t80\n", kTenToEighty},
        PasteCase{"2001\t10\t20\t30\t40\t50\t60\t70\t80", kTenToEighty},
        PasteCase{"2001/02;10;20;30;40;50;60;70;80", kTenToEighty},
        PasteCase{"Total\n10\n20\n30\n40\n50\n60\n70\n80\n", kTenToEighty},
        PasteCase{"Q1 2001\t10\t20\t30\t40\t50\t60\t70\t80", kTenToEighty},
        PasteCase{"n/a 10 20 30 40 50 60 70 80", kTenToEighty},
        PasteCase{"1999 10 20 30 40 50 60 70 80", kTenToEighty},
        PasteCase{"x\t1,5\t\t 3 \tx\t5\t6\t7\t8", Row{"1,5", "", " 3 ", "x", "5", "6", "7", "8"}},
        // Nine fields that start with a number are a selection one cell too wide: not a row,
        // whichever decimal separator the number has, and a blank first field reads as 0.
        PasteCase{"5\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"1,5\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"0.5\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"1E39\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"-2001\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"20010\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        PasteCase{"1 2 3 4 5 6 7 8 9", std::nullopt},
        PasteCase{"Alpha\tBeta\t10\t20\t30\t40\t50\t60\t70\t80", std::nullopt},
        // Not a row of eight: these paste into the one box as before.
        PasteCase{"10", std::nullopt}, PasteCase{"10\n", std::nullopt},
        PasteCase{"10\t20\t30\t40\t50\t60\t70", std::nullopt},
        PasteCase{"10\t20\t30\t40\t50\t60\t70\t80\t90", std::nullopt},
        PasteCase{"10\t20\t30\t40\t50\t60\t70\t80\n\n", std::nullopt},
        PasteCase{"10\t20\t30\t40\n50\t60\t70\t80", std::nullopt},
        PasteCase{"10;20;30;40\t50;60;70;80", std::nullopt},
        PasteCase{"10,20,30,40,50,60,70,80", std::nullopt},
        // Spaces separate only where nothing else does.
        PasteCase{"10 20\t30\t40\t50\t60\t70\t80\t90",
                  Row{"10 20", "30", "40", "50", "60", "70", "80", "90"}},
        PasteCase{"10 20 30 40\n50 60 70 80", std::nullopt},
        PasteCase{"10 20 30 40 50 60 70", std::nullopt}, PasteCase{"  42  ", std::nullopt},
        PasteCase{"", std::nullopt}, PasteCase{"   ", std::nullopt}));

}  // namespace
