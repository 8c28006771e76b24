// The files that spreadsheets write, read as meant or refused with a message: trailing
// delimiters, empty rows, headers of cell codes in any spelling and order, decimal commas,
// UTF-16, several files, titles and comments.
#include <functional>
#include <string>
#include <string_view>

#include "batch/tests/command_case.h"

namespace {

// A text as UTF-16 with its byte-order mark, as a spreadsheet's "Unicode text" export.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    // Each code unit, with the mark U+FEFF in front, becomes two bytes. For unit 0x1234 the
    // little-endian pair is 0x34 then 0x12, and the big-endian pair 0x12 then 0x34. A character
    // outside the basic plane is already two units in the u16string, so it gives four bytes.
    std::string bytes;
    for (const char16_t unit : u"\uFEFF" + std::u16string(text)) {
        // char16_t holds 16 bits, so shifting by 8 leaves the top byte; the cast keeps the low 8
        // bits of each half.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // The braces call the initializer-list constructor, not the count-and-fill one, so a zero
        // byte is kept as an ordinary character.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The lines 1 to count, each ended by a line feed.
std::string Lines(int count, const std::function<std::string(int)>& line)
{
    std::string text;
    // Rows are numbered from 1 so the callback can print each row's own line number, and a count
    // of 0 gives an empty text. Every line gets its line feed here, so the callbacks below return
    // their text without one.
    for (int k = 1; k <= count; ++k) text += line(k) + "\n";
    return text;
}

// The eight entries in cell order 000 to 111. In these cases a row with no header is taken in
// exactly this order.
const std::string k10To80 = "10,20,30,40,50,60,70,80";
// The same row with semicolons; in these cases a semicolon input also makes the output
// semicolon-separated with decimal commas.
const std::string kSemicolons10To80 = "10;20;30;40;50;60;70;80";
const std::string kResults = "-1.22,0.95,-0.27,";
// The same three results as a semicolon file prints them: -1.22 becomes -1,22 and the fields are
// joined by ';'.
const std::string kCommaResults = "-1,22;0,95;-0,27;";

// Each CommandCase holds a name, the command's arguments, its standard input, named files with
// their contents, and the expected exit status, standard output and standard error. In these cases
// a row that cannot be measured gives status 1, with its message in the error column. A refused
// file, broken input or bad option gives status 2, yet the other files still print. The first
// output column is the input's line number, empty for --cells. Naming files adds a file and a
// label column.
INSTANTIATE_TEST_SUITE_P(
    SpreadsheetExports, Command,
    testing::Values(
        // A spreadsheet ends every row in a delimiter once a column further right was used.
        CommandCase{"TrailingDelimitersAreNotFields",
                    "",
                    kSemicolons10To80 + ";\n" + kSemicolons10To80 + ";;;\r\n",
                    {},
                    0,
                    "line;T;I;R;error\n1;" + kCommaResults + "\n2;" + kCommaResults + "\n",
                    ""},
        CommandCase{
            "TrailingDelimiterAfterAnEmpty111WithLabels",
            "",
            "Alpha;10;20;30;40;50;60;70;;\nBeta;" + kSemicolons10To80 + ";\n",
            {},
            0,
            "line;label;T;I;R;error\n1;Alpha;-140,84;74,33;-66,51;\n2;Beta;" + kCommaResults + "\n",
            ""},
        CommandCase{"RowsOfDelimitersAndSpacesSkipped",
                    "",
                    kSemicolons10To80 + "\n;;;;;;;;\n \n ; ;\n" + kSemicolons10To80 + "\n",
                    {},
                    0,
                    "line;T;I;R;error\n1;" + kCommaResults + "\n5;" + kCommaResults + "\n",
                    ""},
        CommandCase{"LoneCrEndsLines",
                    "",
                    k10To80 + "\r" + k10To80 + "\r",
                    {},
                    0,
                    "line,T,I,R,error\n1," + kResults + "\n2," + kResults + "\n",
                    ""},
        // Headers: the codes as a spreadsheet shows them after a word, spaced, in any order.
        CommandCase{"SpreadsheetCodesAfterAWord",
                    "",
                    "Jahr;0;1;10;11;100;101;110;111\n2001;" + kSemicolons10To80 + "\n",
                    {},
                    0,
                    "line;Jahr;T;I;R;error\n2;2001;" + kCommaResults + "\n",
                    ""},
        CommandCase{"SpreadsheetCodesWithoutAWordAreValues",
                    "",
                    "0,1,10,11,100,101,110,111\n2001,0,1,10,11,100,101,110,111\n",
                    {},
                    1,
                    "line,T,I,R,error\n1,-2.03,2.02,-0.01,\n2,,,,The row has 9 fields; a row "
                    "needs 8: the eight values.\n",
                    ""},
        CommandCase{"SpacedCodes",
                    "",
                    " 000 , 001 , 010 , 011 , 100 , 101 , 110 , 111 \n" + k10To80 + "\n",
                    {},
                    0,
                    "line,T,I,R,error\n2," + kResults + "\n",
                    ""},
        CommandCase{"CodesInAnotherOrderFindTheirCells",
                    "",
                    "year;000;100;010;001;110;101;011;111\n2001;10;50;30;20;70;60;40;80\n",
                    {},
                    0,
                    "line;year;T;I;R;error\n2;2001;" + kCommaResults + "\n",
                    ""},
        CommandCase{"OtherColumnsIgnoredAndNamed",
                    "",
                    "country,000,001,010,011,100,101,110,111,total,,notes\nNL," + k10To80 +
                        ",360,,checked\nBE," + k10To80 + "\n",
                    {},
                    0,
                    "line,country,T,I,R,error\n2,NL," + kResults + "\n3,BE," + kResults + "\n",
                    "threeway-measures: standard input: columns ignored: total, column 11, "
                    "notes\n"},
        CommandCase{"HeaderNamingACellTwiceRefused",
                    "a.csv b.csv",
                    "",
                    {{"a.csv", "000,001,001,011,100,101,110,111\n" + k10To80 + "\n"},
                     {"b.csv", k10To80 + "\n"}},
                    2,
                    "file,line,label,T,I,R,error\nb.csv,1,," + kResults + "\n",
                    "threeway-measures: a.csv: the first row names cells, but not each code once "
                    "(001 twice, 010 missing)\n"},
        CommandCase{"RowShorterThanTheHeadersCells",
                    "",
                    "year;000;001;010;011;100;101;110;111;notes\n2001;1;2;3\n2002;" +
                        kSemicolons10To80 + "\n",
                    {},
                    1,
                    "line;year;T;I;R;error\n2;2001;;;;\"The row has 4 fields; the header names 10 "
                    "columns.\"\n3;2002;" +
                        kCommaResults + "\n",
                    "threeway-measures: standard input: columns ignored: notes\n"},
        // A ";" file is a German spreadsheet's: its decimals are commas, its points grouping.
        CommandCase{"ThousandsPointRefusedInASemicolonFile",
                    "",
                    "Jahr;000;001;010;011;100;101;110;111\n2001;1.234;2.345;3;4;5;6;7;8\n"
                    "2002;1234,5;2345;3;4;5;6;7;8\n",
                    {},
                    1,
                    "line;Jahr;T;I;R;error\n2;2001;;;;\"Type mismatch: the entry for 001 "
                    "(\"\"2.345\"\") is not a number.\"\n3;2002;0,18;0,02;0,2;\n",
                    ""},
        CommandCase{"GivenSemicolonDelimiterReadsDecimalCommas",
                    "--delimiter ';' --cells 1,0 2 3 4 5 6 7 8,0",
                    "",
                    {},
                    0,
                    "line;T;I;R;error\n;" + kCommaResults + "\n",
                    ""},
        CommandCase{"PointsGivenForASemicolonFile",
                    "--decimal-separator .",
                    "1.0;2;3;4;5;6;7;8.0\n",
                    {},
                    0,
                    "line;T;I;R;error\n1;-1.22;0.95;-0.27;\n",
                    ""},
        CommandCase{"Utf16LittleEndianWithTabs",
                    "",
                    Utf16(u"Ort\t000\t001\t010\t011\t100\t101\t110\t111\r\n"
                          u"Z\u00FCrich\t10\t20\t30\t40\t50\t60\t70\t80\r\n",
                          false),
                    {},
                    0,
                    "line\tOrt\tT\tI\tR\terror\n2\tZ\xC3\xBCrich\t-1.22\t0.95\t-0.27\t\n",
                    ""},
        CommandCase{"Utf16BigEndian",
                    "",
                    Utf16(u"\u6771\u4EAC,10,20,30,40,50,60,70,80\n", true),
                    {},
                    0,
                    "line,label,T,I,R,error\n1,\xE6\x9D\xB1\xE4\xBA\xAC," + kResults + "\n",
                    ""},
        CommandCase{"Utf16CutInsideACharacter",
                    "",
                    Utf16(u"10,20,30,40,50,60,70,80\n", false) + "8",
                    {},
                    2,
                    "line,T,I,R,error\n1," + kResults + "\n",
                    "threeway-measures: standard input: the input ends inside a UTF-16 "
                    "character\n"},
        // Each file decides its own delimiter, header and label column.
        CommandCase{"SeveralFiles",
                    "a.csv b.csv",
                    "",
                    {{"a.csv", "journal,000,001,010,011,100,101,110,111\nAlpha," + k10To80 + "\n"},
                     {"b.csv", "5;5;5;5;5;5;5;5\n1,0;2;3;4;5;6;7;8,0\n"}},
                    0,
                    "file,line,label,T,I,R,error\na.csv,2,Alpha," + kResults +
                        "\nb.csv,1,,0,0,0,\nb.csv,2,," + kResults + "\n",
                    ""},
        CommandCase{"TitleLinesAndComments",
                    "--skip-lines 2",
                    "Table 3: \"journals\"\nsource, 2024\n# the eight cells\n" + k10To80 + "\n#" +
                        k10To80 + "\n",
                    {},
                    0,
                    "line,T,I,R,error\n4," + kResults + "\n",
                    ""},
        CommandCase{"ByteOrderMarkWritten",
                    "--bom --cells 10 20 30 40 50 60 70 80",
                    "",
                    {},
                    0,
                    "\xEF\xBB\xBFline,T,I,R,error\n," + kResults + "\n",
                    ""},
        // The test from the fit run to convergence (R's loglin: G2 = 0.000168022586, p = 0.98966),
        // not from the window's, which stops early here and would give G2 = 38.4.
        CommandCase{"ConvergedTestAndTheWindowsI",
                    "--test",
                    Lines(12, [](int) { return std::string("23,0,8,48,50000,3,9,887"); }),
                    {},
                    0,
                    "line,T,I,R,N,G2,df,p,error\n" + Lines(12,
                                                           [](int line) {
                                                               // All 12 rows are the same table, so each prints the
                                                               // same measures. N is the sum of the entries,
                                                               // 23+0+8+48+50000+3+9+887 = 50978, and df is 1.
                                                               return std::to_string(line) +
                                                                      ",3.64,0.54,4.18,50978,"
                                                                      "0.000168022574,1,"
                                                                      "0.9896578289,";
                                                           }),
                    Lines(10,
                          [](int line) {
                              // Only the first 10 rows get a message of their own. The remaining
                              // 12 − 10 = 2 rows are counted together in the single summary line
                              // after them.
                              return "threeway-measures: standard input: line " +
                                     std::to_string(line) +
                                     ": I is 0.54 millibits from the window's fit, 2.37755e-06 "
                                     "from the fit run to convergence";
                          }) +
                        "threeway-measures: 2 more rows where the window's I differs from the "
                        "converged one by more than half a hundredth of a millibit\n"},
        CommandCase{"NegativeEntryHasNoTest",
                    "--test --cells -10 20 30 40 50 60 70 80",
                    "",
                    {},
                    1,
                    "line,T,I,R,N,G2,df,p,error\n,112.8,108.12,220.92,,,,,\"The test needs entries "
                    "of zero or more; the entry for 000 (\"\"-10\"\") is negative.\"\n",
                    ""},
        CommandCase{"TotalInDoublePrecision",
                    "--test --cells 16777217 1 0 0 0 0 0 1",
                    "",
                    {},
                    0,
                    "line,T,I,R,N,G2,df,p,error\n,0,0,0,16777219,0,1,1,\n",
                    ""},
        CommandCase{"EntriesThatAreNotCountsSaidOnce",
                    "--test",
                    "1,2,3,4,5,6,7,8\n1.5,2,3,4,5,6,7,8\n2.5,2,3,4,5,6,7,8\n",
                    {},
                    0,
                    "line,T,I,R,N,G2,df,p,error\n1,-1.22,0.95,-0.27,36,0.04728483045,1,"
                    "0.8278570813,\n2,-0.05,0.02,-0.03,36.5,0.0009978950034,1,0.974799436,\n3,-2."
                    "88,2.86,-0.02,37.5,0.1485696015,1,0.699906063,\n",
                    "threeway-measures: the likelihood-ratio test assumes counts, but some entries "
                    "are not whole numbers (the first at standard input: line 2)\n"},
        CommandCase{"SkipLinesNotANumber",
                    "--skip-lines two",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --skip-lines takes a number of lines, 0 or more, not "
                    "\"two\" (see --help)\n"},
        CommandCase{"DecimalSeparatorUnknown",
                    "--decimal-separator ';'",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --decimal-separator takes \".\" or \",\", not \";\" (see "
                    "--help)\n"},
        CommandCase{"OptionWithoutItsValue",
                    "--delimiter",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --delimiter needs a value: \",\", \";\" or \"tab\" (see "
                    "--help)\n"}),
    CaseName);

}  // namespace
