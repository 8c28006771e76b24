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

RunError EntryError(ErrorKind kind, std::string_view cellCode)
{
    const std::string entry =
        cellCode.empty() ? "the entry" : "the entry for " + std::string(cellCode);
    if (kind == ErrorKind::Overflow) {
        return RunError(kind, "Overflow: " + entry + " is beyond the single-precision range.",
                        cellCode);
    }
    return RunError(kind, "Type mismatch: " + entry + " is not a number.", cellCode);
}

}  // namespace

float ReadCellEntry(std::string_view text, std::string_view decimalSeparator,
                    std::string_view cellCode)
{
    // Only U+0020 counts as blank: a tab or a no-break space is text that must convert.
    if (text.find_first_not_of(' ') == std::string_view::npos) return 0.0f;

    std::string number;
    if (!NormaliseNumber(text, decimalSeparator, number)) {
        throw EntryError(ErrorKind::TypeMismatch, cellCode);
    }
    const char* const end = number.data() + number.size();
    float value = 0.0f;
    // fast_float gives the nearest single: infinite beyond the range, zero or subnormal below
    // it. Later versions also flag both with result_out_of_range, which changes no value.
    const auto [last, error] = fast_float::from_chars(number.data(), end, value);
    if ((error != std::errc() && error != std::errc::result_out_of_range) || last != end) {
        throw EntryError(ErrorKind::TypeMismatch, cellCode);
    }
    if (std::isinf(value)) throw EntryError(ErrorKind::Overflow, cellCode);
    return value;
}

float ReadEntry(std::string_view text, std::string_view decimalSeparator)
{
    return ReadCellEntry(text, decimalSeparator, {});
}

}  // namespace measures
