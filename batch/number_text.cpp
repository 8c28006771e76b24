#include "batch/number_text.h"

#include <fmt/format.h>

#include <cmath>

#include "measures/measures.h"
#include "measures/rounding.h"

namespace batch {
namespace {

// A number written with '.', in the output's decimal separator.
std::string WithSeparator(const std::string& text, std::string_view decimalSeparator)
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
    // A whole number, a count, is written out: 1000000 rather than 1e+06.
    const bool whole = std::trunc(value) == value && std::fabs(value) < 1e15;
    return WithSeparator(whole ? fmt::format("{:.0f}", value) : fmt::format("{}", value),
                         decimalSeparator);
}

std::string SignificantText(double value, std::string_view decimalSeparator)
{
    return WithSeparator(fmt::format("{:.10g}", value), decimalSeparator);
}

std::string HundredthsText(double millibits, std::string_view decimalSeparator)
{
    return measures::FormatResult(measures::RoundToHundredths(millibits), decimalSeparator);
}

}  // namespace batch
