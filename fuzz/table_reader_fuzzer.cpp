// libFuzzer target: arbitrary bytes read as a table by RecordReader, handed over in blocks of
// a fuzzed size, and compared record by record (line, fields, unterminated quote) with a split
// of the whole text written here apart from the reader; then the first record's layout and
// every row's cells compared with a mapping of the fields written here too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/record_reader.h"
#include "batch/table_layout.h"
#include "fuzz/entry_check.h"
#include "fuzz/number_grammar.h"

namespace {

struct Split {
    long line;
    std::vector<std::string> fields;
    bool unterminatedQuote;
};

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// The length of the line break at text[at]: LF, CRLF or a lone CR.
std::size_t LineBreakLength(std::string_view text, std::size_t at)
{
    return text.substr(at, 2) == "\r\n" ? 2 : 1;
}

// Lines in a quoted field's text: each LF, and each CR that no LF follows.
long LinesIn(std::string_view text)
{
    long lines = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' || (text[k] == '\r' && text.substr(k, 2) != "\r\n")) ++lines;
    }
    return lines;
}

// The whole text split at once by index: a UTF-8 byte-order mark at the start is dropped, then
// the first skipLines lines whatever they hold; lines end in LF, CRLF or a lone CR; empty lines
// and lines that begin with '#' are skipped; a field that starts with a quote runs to the next
// quote that is not doubled and may hold anything; a record of unquoted fields of spaces only is
// dropped.
std::vector<Split> SplitWhole(std::string_view text, char delimiter, long skipLines)
{
    std::vector<Split> records;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    long line = 1;
    const auto skipLine = [&] {
        while (at < text.size() && !IsLineBreak(text[at])) ++at;
        if (at < text.size()) at += LineBreakLength(text, at);
        ++line;
    };
    while (at < text.size()) {
        if (line <= skipLines || text[at] == '#') {
            skipLine();
            continue;
        }
        if (IsLineBreak(text[at])) {
            at += LineBreakLength(text, at);
            ++line;
            continue;
        }
        Split record{line, {}, false};
        bool blank = true;
        for (;;) {
            std::string field;
            std::size_t tailStart = at;
            if (at < text.size() && text[at] == '"') {
                blank = false;
                std::size_t close = at + 1;
                for (;;) {
                    close = text.find('"', close);
                    if (close == std::string_view::npos) break;
                    if (text.substr(close, 2) != "\"\"") break;
                    close += 2;
                }
                const std::size_t contentEnd =
                    close == std::string_view::npos ? text.size() : close;
                for (std::size_t k = at + 1; k < contentEnd; ++k) {
                    field += text[k];
                    if (text[k] == '"') ++k;  // the second quote of a doubled pair
                }
                line += LinesIn(text.substr(at, contentEnd - at));
                if (close == std::string_view::npos) {
                    record.unterminatedQuote = true;
                    record.fields.push_back(field);
                    at = text.size();
                    break;
                }
                tailStart = close + 1;
            }
            std::size_t end = tailStart;
            while (end < text.size() && text[end] != delimiter && !IsLineBreak(text[end])) ++end;
            const std::string_view tail = text.substr(tailStart, end - tailStart);
            blank = blank && tail.find_first_not_of(' ') == std::string_view::npos;
            field += tail;
            record.fields.push_back(field);
            if (end == text.size()) {
                at = end;
                break;
            }
            if (text[end] == delimiter) {
                at = end + 1;
                continue;
            }
            at = end + LineBreakLength(text, end);
            ++line;
            break;
        }
        if (!blank) records.push_back(record);
    }
    return records;
}

// The delimiter that the first line of the table calls for when it holds no quote: a tab if
// it has one, else ';' if it has one, else ','. That line is the first after the skipped ones
// that is neither empty nor a comment, even when it is made only of delimiters.
std::optional<char> DetectedInQuoteFreeFirstLine(std::string_view text, long skipLines)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (long line = 1; !text.empty(); ++line) {
        std::size_t end = 0;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        const std::string_view content = text.substr(0, end);
        text.remove_prefix(end < text.size() ? end + LineBreakLength(text, end) : end);
        if (line <= skipLines || content.empty() || content.starts_with('#')) continue;
        if (content.find('"') != std::string_view::npos) return std::nullopt;
        if (content.find('\t') != std::string_view::npos) return '\t';
        if (content.find(';') != std::string_view::npos) return ';';
        return ',';
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text)
{
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

std::size_t FilledCount(const std::vector<std::string_view>& fields)
{
    std::size_t count = fields.size();
    while (count > 0 && Trimmed(fields[count - 1]).empty()) --count;
    return count;
}

struct ExpectedLayout {
    bool refused = false;
    bool named = false;
    bool isHeader = false;
    std::optional<std::size_t> label;
    std::vector<std::size_t> cells;
    std::size_t columns = 8;
};

// The code of cell k of n binary dimensions, with its leading zeros or as a number shows it.
std::string Code(std::size_t k, std::size_t n, bool asNumber)
{
    std::string code(n, '0');
    for (std::size_t d = 0; d < n; ++d) code[n - 1 - d] = ((k >> d) & 1) ? '1' : '0';
    if (asNumber) {
        while (code.size() > 1 && code[0] == '0') code.erase(0, 1);
    }
    return code;
}

// Each code's one column, or nothing when some code is in no column or in several.
std::optional<std::vector<std::size_t>> ColumnsOfCodes(const std::vector<std::string_view>& fields,
                                                       std::size_t n, bool asNumber)
{
    std::vector<std::size_t> columns;
    for (std::size_t k = 0; k < (std::size_t{1} << n); ++k) {
        const std::string code = Code(k, n, asNumber);
        std::vector<std::size_t> found;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            if (Trimmed(fields[c]) == code) found.push_back(c);
        }
        if (found.size() != 1) return std::nullopt;
        columns.push_back(found[0]);
    }
    return columns;
}

ExpectedLayout ExpectLayout(const std::vector<std::string_view>& fields, bool headerGiven,
                            std::string_view separator)
{
    const auto isNumber = [&](std::string_view field) {
        return !Trimmed(field).empty() && MatchNumber(field, separator).has_value();
    };
    ExpectedLayout layout;
    for (const bool asNumber : {false, true}) {
        for (std::size_t n = 8; n >= 2; --n) {
            const auto columns = ColumnsOfCodes(fields, n, asNumber);
            if (!columns) continue;
            const std::size_t first = *std::min_element(columns->begin(), columns->end());
            if (asNumber && std::all_of(fields.begin(), fields.begin() + first, isNumber)) continue;
            layout.named = layout.isHeader = true;
            layout.cells = *columns;
            layout.columns = FilledCount(fields);
            for (std::size_t c = 0; c < layout.columns && !layout.label; ++c) {
                if (std::find(columns->begin(), columns->end(), c) == columns->end())
                    layout.label = c;
            }
            return layout;
        }
    }
    for (const std::string_view field : fields) {
        const std::string_view t = Trimmed(field);
        if (t.size() >= 2 && t.size() <= 8 && t[0] == '0' &&
            t.find_first_not_of("01") == std::string_view::npos) {
            layout.refused = true;
            return layout;
        }
    }
    layout.isHeader = headerGiven;
    const std::size_t filled = FilledCount(fields);
    const bool labels = filled == 9 || (filled < 9 && fields.size() >= 9 && !isNumber(fields[0]));
    layout.columns = labels ? 9 : 8;
    if (labels) layout.label = 0;
    for (std::size_t k = 0; k < 8; ++k) layout.cells.push_back(k + (labels ? 1 : 0));
    return layout;
}

void CheckLayout(const std::vector<Split>& records, bool headerGiven, std::string_view separator,
                 std::string_view text)
{
    const std::vector<std::string_view> first(records[0].fields.begin(), records[0].fields.end());
    const ExpectedLayout expected = ExpectLayout(first, headerGiven, separator);
    batch::FirstRow read;
    try {
        read = batch::ReadFirstRow(first, headerGiven, separator);
    } catch (const batch::LayoutError&) {
        Require(expected.refused, "a first row refused", text);
        return;
    }
    Require(!expected.refused, "a first row that names cells badly taken", text);
    Require(read.isHeader == expected.isHeader, "a header missed or invented", text);
    Require(read.layout.namedByHeader == expected.named, "named columns missed or invented", text);
    Require(read.layout.labelColumn == expected.label, "another label column", text);
    Require(read.layout.cellColumns == expected.cells, "other cell columns", text);

    std::vector<std::string_view> cells;
    for (const Split& record : records) {
        const std::vector<std::string_view> fields(record.fields.begin(), record.fields.end());
        std::size_t needed = expected.columns;
        if (expected.named) {
            needed = *std::max_element(expected.cells.begin(), expected.cells.end()) + 1;
            if (expected.label) needed = std::max(needed, *expected.label + 1);
        }
        const bool fits = FilledCount(fields) <= expected.columns && fields.size() >= needed;
        const auto error = batch::CellsOfRow(fields, read.layout, cells);
        Require(error.has_value() != fits, "a row's field count judged otherwise", text);
        if (!fits) continue;
        for (std::size_t k = 0; k < expected.cells.size(); ++k) {
            Require(cells[k] == fields[expected.cells[k]], "a cell from another column", text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // The first byte picks the delimiter (or detection) and the size of the blocks handed over;
    // the second the lines to skip, a given header and the decimal separator.
    const std::optional<char> delimiters[] = {std::nullopt, ',', ';', '\t'};
    const std::optional<char> given = delimiters[data[0] & 3];
    const std::size_t blockSize = (data[0] >> 2) == 0 ? 65536 : (data[0] >> 2);
    const long skipLines = data[1] & 3;
    const bool headerGiven = (data[1] & 4) != 0;
    const std::string_view separator = (data[1] & 8) != 0 ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::size_t handedOver = 0;
    batch::RecordReader reader(
        [&](char* buffer, std::size_t room) {
            const std::size_t n = std::min({room, blockSize, text.size() - handedOver});
            std::memcpy(buffer, text.data() + handedOver, n);
            handedOver += n;
            return n;
        },
        {given, skipLines});

    std::vector<Split> read;
    batch::Record record;
    while (reader.Next(record))
        read.push_back({record.line, record.fields, record.unterminatedQuote});
    Require(handedOver == text.size(), "the reader stopped before the end", text);

    if (read.empty()) {
        // A first line made only of delimiters may have decided the delimiter.
        const char delimiter = reader.delimiter().value_or(',');
        Require(SplitWhole(text, delimiter, skipLines).empty(), "records lost", text);
        return 0;
    }
    const char delimiter = *reader.delimiter();
    if (given) Require(delimiter == *given, "the given delimiter was not kept", text);
    const std::vector<Split> expected = SplitWhole(text, delimiter, skipLines);
    Require(read.size() == expected.size(), "another number of records", text);
    for (std::size_t k = 0; k < read.size(); ++k) {
        Require(read[k].line == expected[k].line, "a record on another line", text);
        Require(read[k].fields == expected[k].fields, "other fields", text);
        Require(read[k].unterminatedQuote == expected[k].unterminatedQuote,
                "an unterminated quote missed or invented", text);
    }
    if (!given) {
        Require(delimiter == DetectedInQuoteFreeFirstLine(text, skipLines).value_or(delimiter),
                "the delimiter is not the first line's", text);
    }
    CheckLayout(read, headerGiven, separator, text);
    return 0;
}
