#include "batch/record_reader.h"

#include <algorithm>
#include <utility>

#include "batch/delimiter.h"

namespace batch {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

RecordReader::RecordReader(ByteSource source, std::optional<char> delimiter)
    : source_(std::move(source)), delimiter_(delimiter)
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
    if (buffer_.size() - kept < kBlockSize) buffer_.resize(kept + kBlockSize);
    const std::size_t read = source_(buffer_.data() + kept, buffer_.size() - kept);
    end_ += read;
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

bool RecordReader::SkipToRecord()
{
    if (!started_) {
        started_ = true;
        while (end_ - at_ < kByteOrderMark.size() && Refill()) {
        }
        if (Unread().starts_with(kByteOrderMark)) {
            at_ += kByteOrderMark.size();
        }
    }
    for (;;) {
        const int c = Peek();
        if (c == '\n') {
            ++at_;
            ++line_;
        } else if (c == '\r') {
            // Only a CR that ends an empty line is skipped; one before text is part of it.
            while (end_ - at_ < 2 && Refill()) {
            }
            if (end_ - at_ < 2 || buffer_[at_ + 1] != '\n') return true;
            at_ += 2;
            ++line_;
        } else {
            return c >= 0;
        }
    }
}

std::string_view RecordReader::BufferFirstRecord()
{
    // Scans to the first line break outside quotes, reading on as far as the record goes.
    std::size_t scanned = 0;
    bool quoted = false;
    for (;;) {
        for (; at_ + scanned < end_; ++scanned) {
            const char c = buffer_[at_ + scanned];
            if (c == '"') quoted = !quoted;
            if (c == '\n' && !quoted) return Unread().substr(0, scanned);
        }
        if (!Refill()) return Unread();
    }
}

bool RecordReader::Next(Record& record)
{
    record.fields.clear();
    record.unterminatedQuote = false;
    if (!SkipToRecord()) return false;
    if (!delimiter_) delimiter_ = DetectDelimiter(BufferFirstRecord());
    const char delimiter = *delimiter_;
    record.line = line_;

    std::string* field = &record.fields.emplace_back();
    bool fieldStart = true;
    bool quoted = false;
    bool endsInUnquotedCr = false;  // a CR before the line's LF belongs to the line end
    for (;;) {
        if (at_ == end_ && !Refill()) break;
        const char c = buffer_[at_++];
        if (quoted) {
            if (c == '"') {
                if (Peek() == '"') {
                    ++at_;
                    field->push_back('"');
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == '\n') ++line_;
            field->push_back(c);
            endsInUnquotedCr = false;
        } else if (c == delimiter) {
            field = &record.fields.emplace_back();
            fieldStart = true;
            endsInUnquotedCr = false;
        } else if (c == '\n') {
            ++line_;
            break;
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else {
            // A quote inside an unquoted field, or after a closing quote, is text.
            fieldStart = false;
            field->push_back(c);
            endsInUnquotedCr = c == '\r';
        }
    }
    if (endsInUnquotedCr) field->pop_back();
    record.unterminatedQuote = quoted;
    return true;
}

}  // namespace batch
