/*
 * Wraps a byte source so that the first read takes up to two bytes and checks them for a UTF-16
 * byte-order mark. Every later read then goes through one of two adapters, chosen once and kept in
 * the lambda's captured source. With a mark, Utf16Decoder converts raw blocks to UTF-8 with iconv
 * and carries undecoded tail bytes from one call to the next. Without one, Passthrough first hands
 * back the bytes read ahead, then the raw input unchanged.
 */
#include "batch/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "batch/input_error.h"

namespace batch {
namespace {

constexpr std::size_t kBlockSize = 1 << 16;

class Utf16Decoder {
public:
    Utf16Decoder(ByteSource raw, const char* encoding)
        : raw_(std::move(raw)), converter_(iconv_open("UTF-8", encoding))
    {
        if (converter_ == reinterpret_cast<iconv_t>(-1)) {
            throw InputError(std::string("cannot read ") + encoding + ": " + std::strerror(errno));
        }
    }
    ~Utf16Decoder() { iconv_close(converter_); }
    Utf16Decoder(const Utf16Decoder&) = delete;
    Utf16Decoder& operator=(const Utf16Decoder&) = delete;

    std::size_t Read(char* buffer, std::size_t size)
    {
        for (;;) {
            char* in = input_.data() + at_;
            std::size_t inLeft = input_.size() - at_;
            char* out = buffer;
            std::size_t outLeft = size;
            const std::size_t result = iconv(converter_, &in, &inLeft, &out, &outLeft);
            const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
            // offset_ starts past the 2-byte mark and counts the raw bytes iconv consumed. So if
            // decoding stops after 10 bytes of text, the EILSEQ message names byte 12.
            offset_ += static_cast<std::size_t>(in - (input_.data() + at_));
            at_ = input_.size() - inLeft;
            const std::size_t written = size - outLeft;
            if (error == EILSEQ) {
                throw InputError("not valid UTF-16 at byte " + std::to_string(offset_));
            }
            // Any output is returned before the other errors are checked. E2BIG with bytes written
            // only means the buffer is full, and a character cut at the end of input_ is finished
            // on a later pass.
            if (written > 0) return written;
            if (error == E2BIG) throw InputError("a UTF-16 character too long to decode");
            // All of the input is taken, or it ends inside a character: read on.
            input_.erase(0, at_);
            at_ = 0;
            const std::size_t kept = input_.size();
            input_.resize(kept + kBlockSize);
            const std::size_t read = raw_(input_.data() + kept, kBlockSize);
            input_.resize(kept + read);
            if (read == 0) {
                // A raw source at its end while bytes remain kept means the last character is
                // incomplete. Rows decoded before that point have already been returned.
                if (kept > 0) throw InputError("the input ends inside a UTF-16 character");
                return 0;
            }
        }
    }

private:
    ByteSource raw_;
    std::string input_;  // raw bytes read and not yet decoded start at at_
    std::size_t at_ = 0;
    std::size_t offset_ = 2;  // of the next raw byte in the input, after the byte-order mark
    iconv_t converter_;
};

// Hands out the bytes read ahead to find a byte-order mark, then the rest of the input.
class Passthrough {
public:
    Passthrough(ByteSource raw, std::string start) : raw_(std::move(raw)), start_(std::move(start))
    {
    }

    std::size_t Read(char* buffer, std::size_t size)
    {
        if (at_ == start_.size()) return raw_(buffer, size);
        const std::size_t n = std::min(size, start_.size() - at_);
        std::memcpy(buffer, start_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    ByteSource raw_;
    std::string start_;
    std::size_t at_ = 0;
};

}  // namespace

ByteSource DecodedAsUtf8(ByteSource raw)
{
    // The mark is looked for when the first byte is needed, so that opening reads nothing.
    return [raw = std::move(raw), source = ByteSource()](char* buffer,
                                                         std::size_t size) mutable -> std::size_t {
        if (!source) {
            std::string start(2, '\0');
            std::size_t got = 0;
            // A source may return fewer bytes than asked for, so the loop reads again; a 0 ends
            // it, and an input of 0 or 1 byte keeps only what came.
            while (got < 2) {
                const std::size_t read = raw(start.data() + got, 2 - got);
                if (read == 0) break;
                got += read;
            }
            start.resize(got);
            const char* encoding = start == "\xFF\xFE"   ? "UTF-16LE"
                                   : start == "\xFE\xFF" ? "UTF-16BE"
                                                         : nullptr;
            if (encoding != nullptr) {
                auto decoder = std::make_shared<Utf16Decoder>(std::move(raw), encoding);
                source = [decoder](char* b, std::size_t s) { return decoder->Read(b, s); };
            } else {
                auto passthrough = std::make_shared<Passthrough>(std::move(raw), std::move(start));
                source = [passthrough](char* b, std::size_t s) { return passthrough->Read(b, s); };
            }
        }
        return source(buffer, size);
    };
}

}  // namespace batch
