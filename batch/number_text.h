#pragma once

#include <string>
#include <string_view>

namespace batch {

// The shortest text that reads back as the same double: N, a sum of entries.
std::string ShortestText(double value, std::string_view decimalSeparator);

// Millibits as the window shows a result: rounded to hundredths, at most 15 significant digits.
std::string HundredthsText(double millibits, std::string_view decimalSeparator);

// Ten significant digits: G2 and p compare with another statistics program to six.
std::string SignificantText(double value, std::string_view decimalSeparator);

}  // namespace batch
