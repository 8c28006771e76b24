// Runs the threeway-measures executable on small inputs and checks its output, its messages
// and its exit status.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "batch/tests/command_case.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, so the carriage returns, NUL bytes and non-UTF-8 bytes the cases
// expect compare exactly; an empty file gives an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete before the command runs.
    std::ofstream(path, std::ios::binary) << text;
}

// Each case gets a folder of its own holding its inputs, runs the executable there through the
// shell, and compares the exit status and both output streams with the case's.
TEST_P(Command, WritesItsTableAndExitsWithItsStatus)
{
    const CommandCase& c = GetParam();
    // Suites may share case names, so the folder carries the suite's too ("Inputs/Command").
    std::string suite = testing::UnitTest::GetInstance()->current_test_suite()->name();
    // The instantiated suite's name holds a slash, which would split the folder into two levels;
    // with dashes it is one component, such as threeway-measures-Inputs-Command-EmptyInput.
    std::replace(suite.begin(), suite.end(), '/', '-');
    const fs::path folder =
        fs::path(testing::TempDir()) / ("threeway-measures-" + suite + "-" + c.name);
    // Clears what an earlier run left in the folder, so no stale out, messages or extra file can
    // join this case's inputs or be read as its outputs.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Written even when empty, because the command string always redirects standard input from
    // this file.
    WriteFile(folder / "in", c.standardInput);
    // Names are relative to the folder, which is also the command's working directory, so
    // arguments such as a.csv or . name these files and the folder itself, and the file column
    // shows them as given.
    for (const auto& [name, content] : c.files) WriteFile(folder / name, content);

    // THREEWAY_MEASURES is a string literal joined to the quotes around it. The folder and the
    // executable are quoted but the arguments are not, so the shell splits them and reads their
    // quoting: '' gives an empty cell argument and ';' keeps the semicolon from ending the
    // command.
    const std::string command = "cd '" + folder.string() + "' && '" THREEWAY_MEASURES "' " +
                                c.arguments + " <in >out 2>messages";
    // On POSIX the result is the shell's wait status, and the shell exits with the status of its
    // last command, the executable.
    const int result = std::system(command.c_str());
    // A run ended by a signal has no exit status to compare; the assertion returns before the
    // folder is removed, so its files stay for a look.
    ASSERT_TRUE(WIFEXITED(result)) << command;
    // In these cases 0 goes with runs where nothing failed, 1 with a failed row or no rows at all,
    // and 2 with a refused option or a FILE that could not be read, even when other files were
    // read.
    EXPECT_EQ(WEXITSTATUS(result), c.status);
    // Both comparisons are byte for byte, final line break included; a run refused at its options
    // writes nothing, while one failing on a file still writes the rows of the others.
    EXPECT_EQ(ReadFile(folder / "out"), c.out);
    EXPECT_EQ(ReadFile(folder / "messages"), c.messages);
    fs::remove_all(folder);
}

// The eight values of cells 000 to 111 in order; the cases that read 1 to 8 instead expect the
// same three figures.
const std::string k10To80 = "10,20,30,40,50,60,70,80";
// The header for rows without labels from standard input; a label column joins it when a row has a
// label, and the cases naming FILEs add a file column before line and a label column after it.
const std::string kHeader = "line,T,I,R,error\n";
const std::string kResults = "-1.22,0.95,-0.27,";

// Each case's name becomes its test's suffix. The line column counts input lines, so empty lines
// and a line break inside quotes skip numbers: 2 and 4 in CrlfAndEmptyLines, 1 and 3 in
// QuotedLineBreakInALabel. --cells leaves the line column empty, and in these cases a semicolon
// delimiter, detected or given, goes with decimal commas in the figures.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Command,
    testing::Values(
        CommandCase{
            "RowsOf7And10AmongGoodRows",
            "",
            k10To80 + "\n1,2,3,4,5,6,7\n" + k10To80 + "\n1,2,3,4,5,6,7,8,9,10\n" + k10To80 + "\n",
            {},
            1,
            kHeader + "1," + kResults + "\n" +
                "2,,,,The row has 7 fields; a row needs 8: the eight values.\n" + "3," + kResults +
                "\n" + "4,,,,The row has 10 fields; a row needs 8: the eight values.\n" + "5," +
                kResults + "\n",
            ""},
        CommandCase{"UnterminatedQuoteAtTheEnd",
                    "",
                    "a," + k10To80 + "\n\"b,1,2\n",
                    {},
                    1,
                    "line,label,T,I,R,error\n1,a," + kResults +
                        "\n2,\"b,1,2\n\",,,,A quoted field is not closed before the end of the "
                        "input.\n",
                    ""},
        CommandCase{"CrlfAndEmptyLines",
                    "",
                    "\r\n" + k10To80 + "\r\n\r\n5,5,5,5,5,5,5,5\r\n",
                    {},
                    0,
                    kHeader + "2," + kResults + "\n4,0,0,0,\n",
                    ""},
        CommandCase{"ByteOrderMarkBeforeAHeaderOfCellCodes",
                    "",
                    "\xEF\xBB\xBF"
                    "000,001,010,011,100,101,110,111\n" +
                        k10To80 + "\n",
                    {},
                    0,
                    kHeader + "2," + kResults + "\n",
                    ""},
        CommandCase{"HeaderOption",
                    "--header",
                    "label;a;b;c;d;e;f;g;h\nx;10;20;30;40;50;60;70;80\n",
                    {},
                    0,
                    "line;label;T;I;R;error\n2;x;-1,22;0,95;-0,27;\n",
                    ""},
        CommandCase{"NulByteInAValue",
                    "",
                    std::string("10,20\0,30,40,50,60,70,80\n", 25) + k10To80 + "\n",
                    {},
                    1,
                    kHeader +
                        "1,,,,\"Type mismatch: the entry for 001 (\"\"20\\x00\"\") is not a "
                        "number.\"\n2," +
                        kResults + "\n",
                    ""},
        CommandCase{"InvalidUtf8LabelKeptValueRefused",
                    "",
                    "\xC3\x28," + k10To80 + "\nx,1,2,\xC0,4,5,6,7,8\n",
                    {},
                    1,
                    "line,label,T,I,R,error\n1,\xC3\x28," + kResults +
                        "\n2,x,,,,\"Type mismatch: the entry for 010 (\"\"\\xC0\"\") is not a "
                        "number.\"\n",
                    ""},
        CommandCase{"TenMegabyteField",
                    "",
                    "1,1,1,1,1,1,1," + std::string(10'000'000, '9') + "\n" + k10To80 + "\n",
                    {},
                    1,
                    kHeader +
                        "1,,,,\"Overflow: the entry for 111 "
                        "(\"\"9999999999999999999999999999999999999999...\"\") is beyond the "
                        "single-precision range.\"\n2," +
                        kResults + "\n",
                    ""},
        CommandCase{
            "QuotedLineBreakInALabel",
            "",
            "\"two\nlines\"," + k10To80 + "\nx," + k10To80 + "\n",
            {},
            0,
            "line,label,T,I,R,error\n1,\"two\nlines\"," + kResults + "\n3,x," + kResults + "\n",
            ""},
        CommandCase{"EmptyInput",
                    "",
                    "",
                    {},
                    1,
                    kHeader,
                    "threeway-measures: standard input: no rows to compute\n"},
        CommandCase{"MissingFileAmongGoodOnes",
                    "a.csv missing.csv - b.csv",
                    "5,5,5,5,5,5,5,5\n",
                    {{"a.csv", k10To80 + "\n"}, {"b.csv", "\n" + k10To80 + "\n"}},
                    2,
                    "file,line,label,T,I,R,error\na.csv,1,," + kResults +
                        "\nstandard input,1,,0,0,0,\nb.csv,2,," + kResults + "\n",
                    "threeway-measures: missing.csv: No such file or directory\n"},
        CommandCase{"FolderForAFile",
                    ". a.csv",
                    "",
                    {{"a.csv", k10To80 + "\n"}},
                    2,
                    "file,line,label,T,I,R,error\na.csv,1,," + kResults + "\n",
                    "threeway-measures: .: Is a directory\n"},
        CommandCase{"TabsDetected",
                    "",
                    "a\t" + std::string("1\t2\t3\t4\t5\t6\t7\t8\n"),
                    {},
                    0,
                    "line\tlabel\tT\tI\tR\terror\n1\ta\t-1.22\t0.95\t-0.27\t\n",
                    ""},
        CommandCase{"DecimalCommaWithSemicolons",
                    "--decimal-separator ,",
                    "1,0;2;3;4;5;6;7;8,0\n",
                    {},
                    0,
                    "line;T;I;R;error\n1;-1,22;0,95;-0,27;\n",
                    ""},
        CommandCase{"DecimalCommaRefusedForACommaFileOthersRead",
                    "--decimal-separator , comma.csv semicolon.csv",
                    "",
                    {{"comma.csv", "1,2,3,4,5,6,7,8\n"}, {"semicolon.csv", "1;2;3;4;5;6;7;8\n"}},
                    2,
                    "file;line;label;T;I;R;error\nsemicolon.csv;1;;-1,22;0,95;-0,27;\n",
                    "threeway-measures: comma.csv: the delimiter is \",\", so --decimal-separator "
                    "\",\" needs --delimiter \";\" or \"tab\"\n"},
        CommandCase{"DelimiterOption",
                    "--delimiter ';'",
                    "x,y;" + k10To80 + "\n",
                    {},
                    1,
                    "line;T;I;R;error\n1;;;;\"The row has 2 fields; a row needs 8: the eight "
                    "values.\"\n",
                    ""},
        CommandCase{"Cells",
                    "--cells 10 20 30 40 50 60 70 80",
                    "",
                    {},
                    0,
                    kHeader + "," + kResults + "\n",
                    ""},
        CommandCase{"CellsWithATest",
                    "--test --cells 3 '' '' 3 '' 3 3 ''",
                    "",
                    {},
                    0,
                    "line,T,I,R,N,G2,df,p,error\n,-1000,1000,0,12,16.63553233,1,4.52944731e-05,\n",
                    ""},
        CommandCase{"CellsNegativeAndFailing",
                    "--cells 1 -3 -7 -6 -8 -2 -7 6",
                    "",
                    {},
                    1,
                    kHeader + ",940.34,,,The fit did not converge in 10000000 passes.\n",
                    ""},
        CommandCase{"CellsTooFew",
                    "--cells 1 2 3",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --cells takes the eight values of cells 000 to 111, not 3 "
                    "values (see --help)\n"},
        CommandCase{"CellsAndFiles",
                    "--cells 1 2 3 4 5 6 7 8 a.csv",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --cells takes the eight values of one table and no FILE "
                    "can go with it, not \"a.csv\" (see --help)\n"},
        CommandCase{"UnknownOption",
                    "--frobnicate",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: unknown option \"--frobnicate\" (see --help)\n"},
        CommandCase{"UnknownDelimiter",
                    "--delimiter :",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --delimiter takes \",\", \";\" or \"tab\", not \":\" (see "
                    "--help)\n"},
        CommandCase{"CommaForBoth",
                    "--delimiter , --decimal-separator ,",
                    "",
                    {},
                    2,
                    "",
                    "threeway-measures: --decimal-separator \",\" needs --delimiter \";\" or "
                    "\"tab\": a comma cannot separate both the fields and the decimals (see "
                    "--help)\n"},
        CommandCase{"Version", "--version", "", {}, 0, "1.00\n", ""}),
    CaseName);

}  // namespace
