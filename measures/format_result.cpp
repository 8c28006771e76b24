#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "measures/measures.h"
#include "measures/rounding.h"

namespace measures {

double RoundToHundredths(double value)
{
    // nearbyint rounds halfway cases to even in the default rounding mode.
    return std::nearbyint(value * 100.0) / 100.0;
}

namespace {

// The text of a result that is the double nearest to a whole number of hundredths k / 100 below
// 10^13: its 15 significant digits are those of k / 100 (the double lies within 2^-53 of it,
// far less than half a unit of the 15th digit), so they come from integers, without printf.
// Empty when value is not such a double; the general path below writes it.
std::string HundredthsText(double value, std::string_view decimalSeparator)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e13)) return {};
    const double hundredths = std::nearbyint(magnitude * 100.0);
    if (hundredths / 100.0 != magnitude) return {};

    const auto k = static_cast<long long>(hundredths);
    std::string text = value < 0.0 ? "-" : "";
    text += std::to_string(k / 100);
    const int fraction = static_cast<int>(k % 100);
    if (fraction != 0) {
        text += decimalSeparator;
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}  // namespace

std::string FormatResult(double value, std::string_view decimalSeparator)
{
    if (value == 0.0) return "0";  // negative zero too
    // Every result of a Run is such a double; printf's exact conversion is the slow part.
    if (std::string text = HundredthsText(value, decimalSeparator); !text.empty()) return text;

    // 15 significant digits: d.dddddddddddddde±x.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits{scientific[0]};
    digits.append(scientific + 2, 14);
    const int exponent = std::atoi(scientific + 17);
    digits.erase(digits.find_last_not_of('0') + 1);

    std::string integerPart;
    std::string fraction;
    if (exponent < 0) {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            integerPart = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            integerPart = digits.substr(0, integerDigits);
            fraction = digits.substr(integerDigits);
        }
    }

    std::string text = value < 0.0 ? "-" : "";
    text += integerPart;
    if (!fraction.empty()) {
        text += decimalSeparator;
        text += fraction;
    }
    return text;
}

}  // namespace measures
