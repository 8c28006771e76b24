#include <fast_float.h>

#include <cmath>
#include <string>
#include <system_error>

#include "measures/entry.h"
#include "measures/measures.h"

namespace measures {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the grammar found it: spaces, [sign] digits [separator digits]
// [e|E [sign] digits], spaces; rewritten with '.' as separator and without a plus sign, the
// form fast_float reads.
bool NormaliseNumber(std::string_view text, std::string_view separator, std::string& number)
{
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    skipSpaces();
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        // fast_float takes a minus but no plus.
        if (text[at] == '-') number += '-';
        ++at;
    }
    long digits = 0;
    const auto takeDigits = [&] {
        while (at < text.size() && IsDigit(text[at])) {
            ++digits;
            number += text[at++];
        }
    };
    takeDigits();
    if (!separator.empty() && text.substr(at).starts_with(separator)) {
        at += separator.size();
        number += '.';
        takeDigits();
    }
    if (digits == 0) return false;

    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        number += text[at++];
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) number += text[at++];
        const std::size_t exponentStart = at;
        takeDigits();
        if (at == exponentStart) return false;
    }
    skipSpaces();
    return at == text.size();
}

constexpr std::size_t kShownBytes = 40;

// The length of the UTF-8 sequence that starts text, or 0 when it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;
    return length;
}

}  // namespace

// Control characters and bytes that are not UTF-8 are escaped, so that a tab or a stray byte
// shows in the message.
std::string QuotedEntry(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    std::size_t at = 0;
    while (at < text.size()) {
        if (at >= kShownBytes) {
            quoted += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (length == 0 || c < 0x20 || c == 0x7F) {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        } else {
            quoted += text.substr(at, length);
            at += length;
            continue;
        }
        ++at;
    }
    return quoted + "\"";
}

namespace {

RunError EntryError(ErrorKind kind, std::string_view text, std::string_view cellCode,
                    std::string_view precision)
{
    const std::string entry =
        (cellCode.empty() ? "the entry " : "the entry for " + std::string(cellCode) + " ") + "(" +
        QuotedEntry(text) + ")";
    if (kind == ErrorKind::Overflow) {
        return RunError(
            kind,
            "Overflow: " + entry + " is beyond the " + std::string(precision) + "-precision range.",
            cellCode);
    }
    return RunError(kind, "Type mismatch: " + entry + " is not a number.", cellCode);
}

// The text's value rounded once to Number (float or double); blank gives 0.
template <typename Number>
Number ReadNumber(std::string_view text, std::string_view decimalSeparator,
                  std::string_view cellCode)
{
    constexpr std::string_view precision = sizeof(Number) == sizeof(float) ? "single" : "double";
    // Only U+0020 counts as blank: a tab or a no-break space is text that must convert.
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0;

    std::string number;
    if (!NormaliseNumber(text, decimalSeparator, number)) {
        throw EntryError(ErrorKind::TypeMismatch, text, cellCode, precision);
    }
    const char* const end = number.data() + number.size();
    Number value = 0;
    // fast_float gives the nearest value: infinite beyond the range, zero or subnormal below
    // it. Later versions also flag both with result_out_of_range, which changes no value.
    const auto [last, error] = fast_float::from_chars(number.data(), end, value);
    if ((error != std::errc() && error != std::errc::result_out_of_range) || last != end) {
        throw EntryError(ErrorKind::TypeMismatch, text, cellCode, precision);
    }
    if (std::isinf(value)) throw EntryError(ErrorKind::Overflow, text, cellCode, precision);
    return value;
}

}  // namespace

float ReadCellEntry(std::string_view text, std::string_view decimalSeparator,
                    std::string_view cellCode)
{
    return ReadNumber<float>(text, decimalSeparator, cellCode);
}

double ReadCellEntryDouble(std::string_view text, std::string_view decimalSeparator,
                           std::string_view cellCode)
{
    return ReadNumber<double>(text, decimalSeparator, cellCode);
}

float ReadEntry(std::string_view text, std::string_view decimalSeparator)
{
    return ReadCellEntry(text, decimalSeparator, {});
}

}  // namespace measures
