/*
 * Tests RecordReader, which pulls bytes through a ByteSource callback and hands back one Record
 * per call to Next: the line its first line starts on, its fields, and whether a quote was left
 * open. Blocks plays the part of a source that gives out small pieces, and ReadAll gathers every
 * record. The reader's options are a delimiter, or nullopt to detect one from the first record,
 * and a number of leading lines to skip. Line numbers count every physical line: skipped lines,
 * empty lines and the lines inside quoted fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "batch/record_reader.h"

namespace {

using batch::Record;
using batch::RecordReader;

// Hands out the text in blocks of at most blockSize bytes, as a pipe may.
batch::ByteSource Blocks(std::string text, std::size_t blockSize)
{
    // Each call copies min(size, blockSize, bytes left) bytes and moves on. Once the text is used
    // up it returns 0.
    return [text = std::move(text), blockSize, at = std::size_t{0}](char* buffer,
                                                                    std::size_t size) mutable {
        const std::size_t n = std::min({size, blockSize, text.size() - at});
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return n;
    };
}

struct ExpectedRecord {
    long line;
    std::vector<std::string> fields;
    bool unterminatedQuote = false;
    bool operator==(const ExpectedRecord&) const = default;
    friend void PrintTo(const ExpectedRecord& r, std::ostream* os)
    {
        *os << "line " << r.line << (r.unterminatedQuote ? " unterminated" : "") << ":";
        for (const std::string& field : r.fields)
            *os << " [" << testing::PrintToString(field) << "]";
    }
};

std::vector<ExpectedRecord> ReadAll(RecordReader& reader)
{
    std::vector<ExpectedRecord> records;
    Record record;
    while (reader.Next(record)) {
        records.push_back({record.line, record.fields, record.unterminatedQuote});
    }
    return records;
}

struct ReaderCase {
    const char* name;
    std::string input;
    char delimiter;  // as detected
    std::vector<ExpectedRecord> records;
    long skipLines = 0;
    friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }
};

class RecordReaderCases : public testing::TestWithParam<ReaderCase> {};

// Every case is read whole and one byte at a time, so no block boundary changes a record.
TEST_P(RecordReaderCases, ReadsTheRecordsAndTheirLines)
{
    const ReaderCase& c = GetParam();
    // 1 MiB reads each input in one block, and 1 byte splits every CRLF, quote and byte order mark
    // across calls.
    for (const std::size_t blockSize : {std::size_t{1} << 20, std::size_t{1}}) {
        RecordReader reader(Blocks(c.input, blockSize), {std::nullopt, c.skipLines});
        EXPECT_EQ(ReadAll(reader), c.records) << "blocks of " << blockSize;
        // Empty and OnlyLineEnds list ',', but with no records the delimiter is not checked.
        if (!c.records.empty()) {
            EXPECT_EQ(reader.delimiter(), c.delimiter);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, RecordReaderCases,
    testing::Values(
        ReaderCase{"CommaRowsWithoutFinalLineEnd",
                   "1,2,3\n4,,6",
                   ',',
                   {{1, {"1", "2", "3"}}, {2, {"4", "", "6"}}}},
        ReaderCase{"CrlfLineEnds", "a,b\r\nc,d\r\n", ',', {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        // Old Mac exports end their lines in a lone CR.
        ReaderCase{
            "LoneCrEndsALine", "a\rb,c\r\rd\r\n", ',', {{1, {"a"}}, {2, {"b", "c"}}, {4, {"d"}}}},
        ReaderCase{"LoneCrInQuotesIsTextAndALine",
                   "\"a\rb\",c\rd\n",
                   ',',
                   {{1, {"a\rb", "c"}}, {3, {"d"}}}},
        // What spreadsheets leave of empty rows, and comments, are not records.
        ReaderCase{"RowsOfDelimitersAndSpacesSkipped",
                   ";;;\n1;2\n ; ;\n;\"\";\n",
                   ';',
                   {{2, {"1", "2"}}, {4, {"", "", ""}}}},
        ReaderCase{"CommentLinesSkipped",
                   "# title, with a comma\n1,2\n#2,3\n x#,4\n",
                   ',',
                   {{2, {"1", "2"}}, {4, {" x#", "4"}}}},
        ReaderCase{"FirstLinesSkippedWhateverTheyHold",
                   "Table 3: \"counts;\n\n1\t2\n3\t4\n",
                   '\t',
                   {{3, {"1", "2"}}, {4, {"3", "4"}}},
                   2},
        ReaderCase{"ByteOrderMarkSkipped",
                   "\xEF\xBB\xBF"
                   "1;2\n",
                   ';',
                   {{1, {"1", "2"}}}},
        ReaderCase{"ByteOrderMarkOnlyAtTheStart",
                   "1\n\xEF\xBB\xBF",
                   ',',
                   {{1, {"1"}}, {2, {"\xEF\xBB\xBF"}}}},
        ReaderCase{"EmptyLinesSkippedLinesCounted",
                   "\n\r\n1,2\n\n\n3,4\n\n",
                   ',',
                   {{3, {"1", "2"}}, {6, {"3", "4"}}}},
        ReaderCase{"QuotedDelimiterLineBreakAndQuote",
                   "\"a,b\",\"two\nlines\",\"say \"\"hi\"\"\"\nnext,x,y\n",
                   ',',
                   {{1, {"a,b", "two\nlines", "say \"hi\""}}, {3, {"next", "x", "y"}}}},
        ReaderCase{"QuotedCrlfKept", "\"a\r\nb\"\r\nc\n", ',', {{1, {"a\r\nb"}}, {3, {"c"}}}},
        ReaderCase{"QuoteInsideAFieldIsText", "a\"b,\"c\"d\n", ',', {{1, {"a\"b", "cd"}}}},
        ReaderCase{"QuotedEmptyField", "\"\",1\n", ',', {{1, {"", "1"}}}},
        ReaderCase{"UnterminatedQuoteAtTheEnd",
                   "1,2\n3,\"4\n5,6\n",
                   ',',
                   {{1, {"1", "2"}}, {2, {"3", "4\n5,6\n"}, true}}},
        ReaderCase{"NulAndInvalidUtf8AreBytes",
                   std::string("a\0b,\xFF\xC0\n", 7),
                   ',',
                   {{1, {std::string("a\0b", 3), "\xFF\xC0"}}}},
        ReaderCase{"TabBeforeSemicolon", "a;b\tc\n", '\t', {{1, {"a;b", "c"}}}},
        ReaderCase{"SemicolonBeforeComma", "a,b;c\n", ';', {{1, {"a,b", "c"}}}},
        // Only the first record decides, and quoted delimiters do not count.
        ReaderCase{
            "QuotedSemicolonIgnored", "\"x;y\",1\n2;3\n", ',', {{1, {"x;y", "1"}}, {2, {"2;3"}}}},
        ReaderCase{"FirstRecordAfterEmptyLines", "\n\na\tb\n", '\t', {{3, {"a", "b"}}}},
        ReaderCase{"Empty", "", ',', {}}, ReaderCase{"OnlyLineEnds", "\n\r\n\n", ',', {}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

TEST(RecordReader, KeepsAGivenDelimiter)
{
    // With ',' given, the ';' and the tab stay as text even though detection would prefer them.
    RecordReader reader(Blocks("a;b,c\td\n", 4096), {',', 0});
    EXPECT_EQ(ReadAll(reader), (std::vector<ExpectedRecord>{{1, {"a;b", "c\td"}}}));
}

TEST(RecordReader, ReadsAFieldOfTenMegabytes)
{
    const std::string digits(10'000'000, '7');
    RecordReader reader(Blocks("x," + digits + "\ny,1\n", 65536), {});
    Record record;
    ASSERT_TRUE(reader.Next(record));
    ASSERT_EQ(record.fields.size(), 2u);
    EXPECT_EQ(record.fields[1], digits);
    ASSERT_TRUE(reader.Next(record));
    EXPECT_EQ(record.line, 2);
    EXPECT_EQ(record.fields, (std::vector<std::string>{"y", "1"}));
}

}  // namespace
