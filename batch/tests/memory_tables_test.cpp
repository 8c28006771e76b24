// The in-memory driver against the command's own driver on the same bytes: the header and the
// batches of every share, put together in order, are the command's output, and the messages
// are its standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "batch/memory_tables.h"
#include "batch/message_text.h"

namespace {

// One input read two ways: by MemoryTables with memory, and by the command with command. The name
// is used in the test names and when printing the case.
struct MemoryCase {
    const char* name;
    std::string input;
    batch::MemorySettings memory;
    batch::TableSettings command;  // the options that make threeway-measures read it the same
    friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

// Rows of every kind a long table meets: good ones, failed Runs, rows of the wrong width, a
// table whose shown I differs from the converged one (more than ten of them), entries that are
// not counts.
std::string ManyRows(int count, char delimiter, const std::string& decimal)
{
    std::string text = "year";
    for (const char* code : {"000", "001", "010", "011", "100", "101", "110", "111"}) {
        text += delimiter + std::string(code);
    }
    text += "\n";
    for (int k = 0; k < count; ++k) {
        std::string row = std::to_string(1900 + k);
        // Every 97th row, from k = 3, is one fixed table of eight values. This branch comes before
        // the others, so such a row is never cut short or spoiled.
        if (k % 97 == 3) {
            for (const char* cell : {"23", "0", "8", "48", "50000", "3", "9", "887"}) {
                row += delimiter + std::string(cell);
            }
        } else if (k % 331 == 7) {
            // A row of the wrong width: the year and two values in place of eight.
            row += delimiter + std::string("1") + delimiter + "2";
        } else {
            for (int cell = 0; cell < 8; ++cell) {
                // The values run from 1 to 50: for k = 0 they are 1, 14, 27, 40, 3, 16, 29, 42.
                row += delimiter + std::to_string(1 + (k * 7 + cell * 13) % 50);
            }
            // Both of these touch only the last cell: "42" becomes "42.5", which is not a whole
            // count, or "42x", which is not a number, or "42.5x" when both apply.
            if (k % 211 == 9) row += decimal + "5";
            if (k % 401 == 11) row += "x";
        }
        text += row + "\n";
    }
    return text;
}

std::string Utf16Le(std::u16string_view text)
{
    // A UTF-16LE byte order mark, then each code unit with its low byte first: "A" (0x41) becomes
    // 41 00.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

batch::TableSettings WithTest(batch::TableSettings settings)
{
    settings.test = true;
    return settings;
}

struct Command {
    std::string out;
    std::string messages;
};

Command RunCommand(const std::string& input, const batch::TableSettings& settings)
{
    // ComputeFiles reads named files, so the input goes through a temporary file, which is removed
    // once the run ends.
    char name[] = "/tmp/memory_tables_testXXXXXX";
    const int descriptor = ::mkstemp(name);
    ::close(descriptor);
    std::ofstream(name, std::ios::binary) << input;
    batch::MessageText out;
    batch::MessageText messages;
    batch::ComputeFiles({name}, settings, out.file(), messages.file());
    std::remove(name);
    std::string text = messages.Text();
    // The command names the file; the page names the input "input".
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) {
        text.replace(at, std::string_view(name).size(), "input");
    }
    return {out.Text(), text};
}

class InMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(InMemory, GivesTheCommandsOutputAndMessagesInAnyNumberOfShares)
{
    const MemoryCase& c = GetParam();
    const Command command = RunCommand(c.input, c.command);
    // Each share is its own MemoryTables over the whole input, with Share{share, shares}. Every
    // share must report the same head and row count as the first.
    for (const std::size_t shares : {1, 2, 3}) {
        std::vector<batch::MemoryTables> runs;
        for (std::size_t share = 0; share < shares; ++share) {
            runs.emplace_back(c.input, "input", c.memory, batch::Share{share, shares});
            EXPECT_EQ(runs.back().head(), runs.front().head());
            EXPECT_EQ(runs.back().rows(), runs.front().rows());
        }
        // Every share's batches, put back in input order.
        std::vector<batch::RowBatch> batches;
        for (batch::MemoryTables& run : runs) {
            for (batch::RowBatch batch; run.Next(batch);) batches.push_back(batch);
        }
        // Batches come back share by share, so they are sorted by index to restore the input order
        // before they are joined.
        std::sort(batches.begin(), batches.end(),
                  [](const auto& a, const auto& b) { return a.index < b.index; });
        std::string out = runs.front().head();
        std::vector<batch::NotedRow> notes;
        std::size_t rows = 0;
        for (std::size_t k = 0; k < batches.size(); ++k) {
            // Across all shares the indexes must run from 0 without gaps or repeats, and each
            // batch's firstRow must be the sum of the rows in the batches before it.
            EXPECT_EQ(batches[k].index, k);
            EXPECT_EQ(batches[k].firstRow, rows);
            rows += batches[k].rows;
            out += batches[k].output;
            notes.insert(notes.end(), batches[k].notes.begin(), batches[k].notes.end());
        }
        EXPECT_EQ(rows, runs.front().rows());
        EXPECT_EQ(out, command.out) << shares << " shares";
        // The run's own messages, followed by those built from every batch's notes in input order,
        // must equal the command's standard error.
        EXPECT_EQ(runs.front().messages() + batch::NotesMessages(notes), command.messages)
            << shares << " shares";
    }
}

// The second value is the decimal separator these cases pair with tab-delimited input. With tabs
// and "," the command gets comma decimals; with a comma delimiter it keeps "."
// (CommasInAGermanBrowser).
batch::MemorySettings Memory(batch::TableSettings table, std::string tabSeparator = ".")
{
    return {table, tabSeparator};
}

const batch::TableSettings kDefault{};
const batch::TableSettings kTest = WithTest({});
const batch::TableSettings kTestAndBom = [] {
    batch::TableSettings settings = WithTest({});
    settings.byteOrderMark = true;
    return settings;
}();
const batch::TableSettings kBootstrap = [] {
    batch::TableSettings settings;
    settings.bootstrap = engine::BootstrapSettings{100, 0.9, 5};
    return settings;
}();
const batch::TableSettings kCommaDecimals = [] {
    batch::TableSettings settings;
    settings.decimalSeparator = ",";
    return settings;
}();

// The test expects equal output from both drivers in each case, including the bootstrap case.
// Utf16BrokenAfterARow keeps 61 bytes: 2 for the mark, 48 for the first line and 11 for the
// second, which ends in half a code unit. HeaderGoneWrong repeats the code 110. NoRows and Empty
// have no data rows at all.
INSTANTIATE_TEST_SUITE_P(
    Inputs, InMemory,
    testing::Values(
        MemoryCase{"WideWithYearsAndTheTest", ManyRows(2500, ',', "."), Memory(kTest), kTest},
        MemoryCase{"GermanExportWithBom", ManyRows(1200, ';', ","), Memory(kTestAndBom),
                   kTestAndBom},
        // A block pasted from a German spreadsheet: tabs, and the browser's decimal comma.
        MemoryCase{"TabsInTheBrowsersLanguage", ManyRows(1500, '\t', ","), Memory(kTest, ","),
                   WithTest(kCommaDecimals)},
        MemoryCase{"WideWithTheBootstrap", ManyRows(1100, ',', "."), Memory(kBootstrap),
                   kBootstrap},
        MemoryCase{"TabsWithDecimalPoints", ManyRows(300, '\t', "."), Memory(kDefault), kDefault},
        // The browser's decimal comma cannot go with a comma delimiter: the command's "." holds.
        MemoryCase{"CommasInAGermanBrowser", ManyRows(300, ',', "."), Memory(kTest, ","), kTest},
        MemoryCase{"CommaDecimalsForcedOnCommas", ManyRows(3, ',', "."), Memory(kCommaDecimals),
                   kCommaDecimals},
        MemoryCase{"CodesReorderedWithIgnoredColumns",
                   "country,100,total,010,001,111,000,110,011,101,notes\n"
                   "\"Korea, South\",50,,30,20,80,10,70,40,60,x\nChile,1,2,3,4,5,6,7,8,9,\n",
                   Memory(kTest), kTest},
        MemoryCase{"Utf16",
                   Utf16Le(u"Land\t000\t001\t010\t011\t100\t101\t110\t111\r\n"
                           u"\u00d6sterreich\t10\t20\t30\t40\t50\t60\t70\t80\r\n"),
                   Memory(kDefault, ","), kCommaDecimals},
        MemoryCase{"Utf16BrokenAfterARow",
                   Utf16Le(u"10,20,30,40,50,60,70,80\n1,2,3,4,5,6,7,8\n").substr(0, 61),
                   Memory(kDefault), kDefault},
        MemoryCase{"TabsInTheBrowsersLanguageAndAHeaderGoneWrong",
                   "000\t001\t010\t011\t100\t101\t110\t110\n", Memory(kTest, ","),
                   WithTest(kCommaDecimals)},
        MemoryCase{"HeaderGoneWrong", "000,001,010,011,100,101,110,110\n1,2,3,4,5,6,7,8\n",
                   Memory(kTest), kTest},
        MemoryCase{"NoRows", "# a comment\n\n", Memory(kDefault), kDefault},
        MemoryCase{"Empty", "", Memory(kTest), kTest}),
    [](const testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

TEST(OutputFields, SplitsQuotedFieldsAndSkipsTheByteOrderMark)
{
    // The output is split into rows of fields at ';' and the UTF-8 mark is skipped. Doubled quotes
    // become one, and the quoted line break stays inside its field. "-1,22" stays whole because
    // ',' is not the delimiter here.
    EXPECT_EQ(batch::OutputFields("\xEF\xBB\xBFline;label;T\n2;\"a;\"\"b\"\"\nc\";-1,22\n", ';'),
              (std::vector<std::vector<std::string>>{{"line", "label", "T"},
                                                     {"2", "a;\"b\"\nc", "-1,22"}}));
}

}  // namespace
