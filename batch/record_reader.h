#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// Where a table's bytes come from: fills up to size bytes of buffer and returns how many, 0 at
// the end of the input. It throws when the input cannot be read.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// One record of an RFC 4180 table.
struct Record {
    long line = 0;  // the line where the record starts, from 1
    std::vector<std::string> fields;
    bool unterminatedQuote = false;  // the input ended inside a quoted field
};

// What the reader skips and splits by.
struct ReaderSettings {
    std::optional<char> delimiter;  // none: the first record decides (see DetectDelimiter)
    long skipLines = 0;             // lines at the start that are not part of the table
};

// Reads a table record by record, holding only a block of the input at a time. A quoted field
// may hold the delimiter, line breaks and doubled quotes; lines end in LF, CRLF or a lone CR
// (old Mac exports); a UTF-8 byte-order mark at the start is skipped, and so are empty lines,
// lines that begin with '#' (comments) and records made only of delimiters and spaces.
class RecordReader {
public:
    RecordReader(ByteSource source, const ReaderSettings& settings);

    // The next record; false at the end of the input.
    bool Next(Record& record);

    // The delimiter given or, once Next has found the first record, detected.
    std::optional<char> delimiter() const { return delimiter_; }

private:
    bool Refill();  // reads the next block after what is buffered; false at the end
    std::string_view Unread() const;
    int Peek();          // the next byte, or -1 at the end
    bool TakeLineEnd();  // takes LF, CRLF or a lone CR if one comes next, counting the line
    void SkipLine();
    bool SkipToRecord();
    std::string_view BufferFirstRecord();
    void ReadRecord(Record& record, bool& blank);

    ByteSource source_;
    std::optional<char> delimiter_;
    long skipLines_;
    std::string buffer_;  // storage; the bytes read and not yet taken are [at_, end_)
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    long line_ = 1;
    bool started_ = false;  // the byte-order mark is looked for once
    bool ended_ = false;
};

}  // namespace batch
