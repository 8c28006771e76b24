#include "batch/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "measures/measures.h"
#include "measures/rounding.h"

namespace batch {
namespace {

// A number as to_chars writes it, with the output's decimal separator.
std::string WithSeparator(const char* begin, const char* end, std::string_view decimalSeparator)
{
    std::string text;
    for (const char* c = begin; c != end; ++c) {
        if (*c == '.') {
            text += decimalSeparator;
        } else {
            text += *c;
        }
    }
    return text;
}

}  // namespace

std::string ShortestText(double value, std::string_view decimalSeparator)
{
    // A whole number, a count, is written out: 1000000 rather than 1e+06.
    const bool whole = std::trunc(value) == value && std::fabs(value) < 1e15;
    std::array<char, 32> digits;
    const auto end =
        whole ? std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ptr
              : std::to_chars(digits.begin(), digits.end(), value).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

std::string SignificantText(double value, std::string_view decimalSeparator)
{
    std::array<char, 32> digits;
    const auto end =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 10).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

std::string HundredthsText(double millibits, std::string_view decimalSeparator)
{
    return measures::FormatResult(measures::RoundToHundredths(millibits), decimalSeparator);
}

}  // namespace batch
