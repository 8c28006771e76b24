#include "batch/number_text.h"

#include <array>
#include <charconv>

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
    std::array<char, 32> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

std::string SignificantText(double value, std::string_view decimalSeparator)
{
    std::array<char, 32> digits;
    const auto end =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 10).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

}  // namespace batch
