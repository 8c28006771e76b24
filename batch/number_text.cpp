#include "batch/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace batch {
namespace {

constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2^53

// significand * 10^exponent
struct Decimal {
    std::uint64_t significand;
    int exponent;
};

std::uint64_t PowerOfTen(int exponent)
{
    std::uint64_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

// The decimal of the given number of significant digits (1 to 17) nearest to value > 0.
// printf rounds exactly in every C library; a text without a decimal point reads the same in
// any locale.
Decimal Nearest(double value, int digits)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    Decimal decimal{0, 0};
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') decimal.significand = decimal.significand * 10 + (*c - '0');
    }
    decimal.exponent = std::atoi(c + 1) - (digits - 1);
    return decimal;
}

double ValueOf(const Decimal& decimal)
{
    char text[40];
    std::snprintf(text, sizeof text, "%llue%d",
                  static_cast<unsigned long long>(decimal.significand), decimal.exponent);
    return std::strtod(text, nullptr);
}

Decimal WithoutTrailingZeros(Decimal decimal)
{
    while (decimal.significand % 10 == 0) {
        decimal.significand /= 10;
        ++decimal.exponent;
    }
    return decimal;
}

// The decimal of the fewest digits that reads back as value > 0, the nearest of them when
// there are two: the digits of std::to_chars.
Decimal Shortest(double value)
{
    // A whole number below 2^53, such as a total of counts, is its own shortest text: the
    // doubles around it are at most 1 apart, and a decimal with fewer digits is another whole
    // number.
    if (value < kExactWholeNumbers && std::trunc(value) == value) {
        return WithoutTrailingZeros({static_cast<std::uint64_t>(value), 0});
    }
    for (int digits = 1;; ++digits) {
        const Decimal nearest = Nearest(value, digits);
        const double back = ValueOf(nearest);
        if (back == value) return WithoutTrailingZeros(nearest);
        // Just above a power of two the doubles below lie closer together than those above,
        // so that the neighbour on the other side of value may read back where the nearest
        // does not.
        Decimal other = nearest;
        if (back < value) {
            ++other.significand;
        } else if (--other.significand < PowerOfTen(digits - 1)) {
            other = {PowerOfTen(digits) - 1, other.exponent - 1};
        }
        if (ValueOf(other) == value) return WithoutTrailingZeros(other);
    }
}

// As std::to_chars writes a double without a format: the shortest digits, in fixed or
// scientific notation, whichever is shorter, fixed on a tie.
std::string PlainText(double value)
{
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    const Decimal decimal = Shortest(std::fabs(value));
    const std::string digits = std::to_string(decimal.significand);
    const int count = static_cast<int>(digits.size());
    const int power = decimal.exponent + count - 1;  // of the first digit
    const int magnitude = std::abs(power);
    const std::string scientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") +
                                   (power < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                                   std::to_string(magnitude);
    std::string fixed;
    if (decimal.exponent >= 0 && std::fabs(value) < kExactWholeNumbers) {
        fixed = std::to_string(static_cast<std::uint64_t>(std::fabs(value)));
    } else if (decimal.exponent >= 0) {
        // A whole number beyond the shortest digits is written exactly, as libstdc++ does,
        // not with zeros.
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
        fixed = exact;
    } else if (power >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(power) + 1) + "." +
                digits.substr(static_cast<std::size_t>(power) + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    return (value < 0 ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

// A number written with '.', in the output's decimal separator.
std::string WithSeparator(std::string_view text, std::string_view decimalSeparator)
{
    std::string result;
    for (const char c : text) {
        if (c == '.') {
            result += decimalSeparator;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::string ShortestText(double value, std::string_view decimalSeparator)
{
    return WithSeparator(PlainText(value), decimalSeparator);
}

std::string SignificantText(double value, std::string_view decimalSeparator)
{
    // std::to_chars with chars_format::general and precision 10 is defined as this printf.
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return WithSeparator(text, decimalSeparator);
}

}  // namespace batch
