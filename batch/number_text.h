#pragma once

#include <string>
#include <string_view>

namespace batch {

// The shortest text that reads back as the same double: N, a sum of entries. The text of
// std::to_chars, written without it, since not every C++ library that builds the batch code has
// it for doubles.
std::string ShortestText(double value, std::string_view decimalSeparator);

// Ten significant digits: G2 and p compare with another statistics program to six.
std::string SignificantText(double value, std::string_view decimalSeparator);

}  // namespace batch
