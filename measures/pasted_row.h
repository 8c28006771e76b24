#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace measures {

// A spreadsheet row or column of eight cells as pasted: eight fields separated by tabs, by
// semicolons or by line breaks (one kind only, a trailing line break allowed), in the order
// 000 to 111. Any other text is not a row and gives nothing.
std::optional<std::array<std::string, 8>> SplitPastedRow(std::string_view text);

}  // namespace measures
