#pragma once

#include <string>
#include <string_view>

namespace measures {

// ReadEntry for the box of cellCode, whose errors name that cell.
float ReadCellEntry(std::string_view text, std::string_view decimalSeparator,
                    std::string_view cellCode);

// The same reading rounded once to double precision instead of single, for the figures that
// need more than the Run's single-precision entries. Throws RunError.
double ReadCellEntryDouble(std::string_view text, std::string_view decimalSeparator,
                           std::string_view cellCode);

// An entry's text as a message quotes it: in double quotes, control characters and bytes that
// are not UTF-8 as escapes (\t, \x00), cut to 40 bytes and "..." when longer.
std::string QuotedEntry(std::string_view text);

}  // namespace measures
