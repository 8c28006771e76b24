#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace measures {

// A spreadsheet row or column of eight cells as pasted, in the order 000 to 111: fields
// separated by tabs, by semicolons or by line breaks (one kind only, a trailing line break
// allowed), or, in text with none of these, by runs of spaces (spaces at either end dropped).
// Eight fields are the eight cells, kept as pasted. Nine fields are a label and the eight cells
// when the first is a label: a field that the entry grammar reads as a number with neither
// decimal separator, '.' or ',' (the split knows no locale), or a year, four digits and nothing
// else, since a row labelled by its year is common and a count of four digits as the first of
// nine cells is not. Nine fields that start with any other number are a selection one cell too
// wide, which no rule could take apart rightly. Any other text is not a row and gives nothing.
std::optional<std::array<std::string, 8>> SplitPastedRow(std::string_view text);

}  // namespace measures
