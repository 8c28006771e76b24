/*
 * Splits a byte stream into RFC 4180 records through a buffer that is refilled block by block from
 * the ByteSource. Next first skips to the start of a record, past the byte-order mark, the skipped
 * lines, comments and empty lines. If no delimiter was given, it detects one from the first
 * record. It then parses the record byte by byte through Peek, which refills as needed. at_ and
 * end_ bound the unread bytes, and line_ counts lines on every path, including line breaks inside
 * quotes.
 */
#include "batch/record_reader.h"

#include <algorithm>
#include <utility>

#include "batch/delimiter.h"

namespace batch {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

RecordReader::RecordReader(ByteSource source, const ReaderSettings& settings)
    : source_(std::move(source)), delimiter_(settings.delimiter), skipLines_(settings.skipLines)
{
}

bool RecordReader::Refill()
{
    if (ended_) return false;
    // The unread bytes move to the front; the storage grows only for a record longer than it.
    const std::size_t kept = end_ - at_;
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    at_ = 0;
    end_ = kept;
    // For example, 70000 kept bytes in a 65536-byte buffer grow it to 135536, so that a whole
    // block can always follow.
    if (buffer_.size() - kept < kBlockSize) buffer_.resize(kept + kBlockSize);
    const std::size_t read = source_(buffer_.data() + kept, buffer_.size() - kept);
    end_ += read;
    // A zero read ends the input for good; later calls return false without asking the source
    // again.
    ended_ = read == 0;
    return !ended_;
}

std::string_view RecordReader::Unread() const
{
    return std::string_view(buffer_).substr(at_, end_ - at_);
}

int RecordReader::Peek()
{
    if (at_ == end_ && !Refill()) return -1;
    return static_cast<unsigned char>(buffer_[at_]);
}

bool RecordReader::TakeLineEnd()
{
    const int c = Peek();
    if (c != '\n' && c != '\r') return false;
    ++at_;
    // A CR followed by an LF is one line end; a lone CR also ends a line.
    if (c == '\r' && Peek() == '\n') ++at_;
    ++line_;
    return true;
}

void RecordReader::SkipLine()
{
    for (int c = Peek(); c >= 0 && c != '\n' && c != '\r'; c = Peek()) ++at_;
    TakeLineEnd();
}

bool RecordReader::SkipToRecord()
{
    if (!started_) {
        started_ = true;
        // Reads until three bytes are buffered or the input ends, so that a mark split across two
        // reads is still found.
        while (end_ - at_ < kByteOrderMark.size() && Refill()) {
        }
        if (Unread().starts_with(kByteOrderMark)) at_ += kByteOrderMark.size();
    }
    for (;;) {
        const int c = Peek();
        if (c < 0) return false;
        if (line_ <= skipLines_ || c == '#') {
            SkipLine();
        } else if (!TakeLineEnd()) {
            return true;
        }
    }
}

std::string_view RecordReader::BufferFirstRecord()
{
    // Scans to the first line break outside quotes, reading on as far as the record goes.
    std::size_t scanned = 0;
    bool quoted = false;
    for (;;) {
        // Each quote toggles the state, so a doubled quote inside a quoted field leaves it quoted.
        // Refill moves the unread bytes to index 0 and sets at_ to 0, so at_ + scanned stays valid
        // across refills.
        for (; at_ + scanned < end_; ++scanned) {
            const char c = buffer_[at_ + scanned];
            if (c == '"') quoted = !quoted;
            if ((c == '\n' || c == '\r') && !quoted) return Unread().substr(0, scanned);
        }
        // At the end of the input, the whole rest is the record. Nothing is taken here, so
        // ReadRecord parses the same bytes again.
        if (!Refill()) return Unread();
    }
}

void RecordReader::ReadRecord(Record& record, bool& blank)
{
    const char delimiter = *delimiter_;
    record.line = line_;
    // field points into record.fields; emplace_back may move the strings, so the pointer is reset
    // with each new field.
    std::string* field = &record.fields.emplace_back();
    bool fieldStart = true;
    bool quoted = false;
    blank = true;
    for (;;) {
        const int next = Peek();
        if (next < 0) break;
        const char c = static_cast<char>(next);
        if (quoted) {
            ++at_;
            if (c == '"') {
                // Two quotes inside a quoted field are one quote of text; a single quote closes
                // the field.
                if (Peek() == '"') {
                    ++at_;
                    field->push_back('"');
                } else {
                    quoted = false;
                }
                continue;
            }
            // A line break inside quotes is text, and still a line of the input.
            if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
            field->push_back(c);
        } else if (c == '\n' || c == '\r') {
            TakeLineEnd();
            break;
        } else {
            ++at_;
            if (c == delimiter) {
                field = &record.fields.emplace_back();
                fieldStart = true;
            } else if (c == '"' && fieldStart) {
                quoted = true;
                fieldStart = false;
                // A quoted field, even an empty one, makes the record not blank; unquoted text
                // keeps it blank only while every character is a space.
                blank = false;
            } else {
                // A quote inside an unquoted field, or after a closing quote, is text.
                fieldStart = false;
                field->push_back(c);
                blank = blank && c == ' ';
            }
        }
    }
    // Only the end of the input can leave quoted true, since a line break inside quotes does not
    // end the loop.
    record.unterminatedQuote = quoted;
}

bool RecordReader::Next(Record& record)
{
    for (;;) {
        record.fields.clear();
        record.unterminatedQuote = false;
        if (!SkipToRecord()) return false;
        // Detection happens once, on the first record after the skipped lines.
        if (!delimiter_) delimiter_ = DetectDelimiter(BufferFirstRecord());
        bool blank = true;
        ReadRecord(record, blank);
        // A row of delimiters and spaces is what a spreadsheet leaves of an empty row.
        if (!blank) return true;
    }
}

}  // namespace batch
