// libFuzzer target: arbitrary bytes read as a table by RecordReader, handed over in blocks of
// a fuzzed size, and compared record by record (line, fields, unterminated quote) with a split
// of the whole text written here apart from the reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/record_reader.h"
#include "fuzz/entry_check.h"

namespace {

struct Split {
    long line;
    std::vector<std::string> fields;
    bool unterminatedQuote;
};

// The whole text split at once by index: a UTF-8 byte-order mark at the start is dropped,
// lines that are empty (LF or CRLF alone) are skipped, a field that starts with a quote runs to
// the next quote that is not doubled and may hold anything, and a CR outside quotes just before
// a record's end belongs to the line end.
std::vector<Split> SplitWhole(std::string_view text, char delimiter)
{
    const char fieldEnds[] = {delimiter, '\n'};
    std::vector<Split> records;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    long line = 1;
    while (at < text.size()) {
        if (text[at] == '\n') {
            ++at;
            ++line;
            continue;
        }
        if (text.substr(at, 2) == "\r\n") {
            at += 2;
            ++line;
            continue;
        }
        Split record{line, {}, false};
        for (;;) {
            std::string field;
            std::size_t tailStart = at;
            if (at < text.size() && text[at] == '"') {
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
                line += std::count(text.begin() + at, text.begin() + contentEnd, '\n');
                if (close == std::string_view::npos) {
                    record.unterminatedQuote = true;
                    record.fields.push_back(field);
                    at = text.size();
                    break;
                }
                tailStart = close + 1;
            }
            const std::size_t end = text.find_first_of(std::string_view(fieldEnds, 2), tailStart);
            std::string_view tail = text.substr(tailStart, end - tailStart);
            const bool recordEnds = end == std::string_view::npos || text[end] == '\n';
            if (recordEnds && tail.ends_with('\r')) tail.remove_suffix(1);
            field += tail;
            record.fields.push_back(field);
            if (end == std::string_view::npos) {
                at = text.size();
                break;
            }
            at = end + 1;
            if (recordEnds) {
                ++line;
                break;
            }
        }
        records.push_back(record);
    }
    return records;
}

// The delimiter that the first non-empty line calls for when it holds no quote: a tab if it has
// one, else ';' if it has one, else ','.
std::optional<char> DetectedInQuoteFreeFirstLine(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string_view line;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line != "" && line != "\r") break;
    }
    if (line.find('"') != std::string_view::npos) return std::nullopt;
    if (line.find('\t') != std::string_view::npos) return '\t';
    if (line.find(';') != std::string_view::npos) return ';';
    return ',';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the delimiter (or detection) and the size of the blocks handed over.
    const std::optional<char> delimiters[] = {std::nullopt, ',', ';', '\t'};
    const std::optional<char> given = delimiters[data[0] & 3];
    const std::size_t blockSize = (data[0] >> 2) == 0 ? 65536 : (data[0] >> 2);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::size_t handedOver = 0;
    batch::RecordReader reader(
        [&](char* buffer, std::size_t room) {
            const std::size_t n = std::min({room, blockSize, text.size() - handedOver});
            std::memcpy(buffer, text.data() + handedOver, n);
            handedOver += n;
            return n;
        },
        given);

    std::vector<Split> read;
    batch::Record record;
    while (reader.Next(record))
        read.push_back({record.line, record.fields, record.unterminatedQuote});
    Require(handedOver == text.size(), "the reader stopped before the end", text);

    if (read.empty()) {
        Require(SplitWhole(text, ',').empty(), "records lost", text);
        return 0;
    }
    const char delimiter = *reader.delimiter();
    if (given) Require(delimiter == *given, "the given delimiter was not kept", text);
    const std::vector<Split> expected = SplitWhole(text, delimiter);
    Require(read.size() == expected.size(), "another number of records", text);
    for (std::size_t k = 0; k < read.size(); ++k) {
        Require(read[k].line == expected[k].line, "a record on another line", text);
        Require(read[k].fields == expected[k].fields, "other fields", text);
        Require(read[k].unterminatedQuote == expected[k].unterminatedQuote,
                "an unterminated quote missed or invented", text);
    }
    if (!given) {
        Require(delimiter == DetectedInQuoteFreeFirstLine(text).value_or(delimiter),
                "the delimiter is not the first line's", text);
    }
    return 0;
}
