#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// Long input: each row is one combination of categories of the columns named here, by the
// names of a header row.
struct LongInput {
    std::vector<std::string> dimensions;  // --dims: 2 to 8 columns
    std::optional<std::string> count;     // --count; none: each row is one record and counts 1
    std::vector<std::string> groups;      // --by; none: all rows make one table
};

// Where a file's rows hold the named columns, as its header shows.
struct LongColumns {
    std::vector<std::size_t> dimensions;
    std::optional<std::size_t> count;
    std::vector<std::size_t> groups;
};

// Finds each named column in the header, by its trimmed name. Throws LayoutError naming the
// option and the column when the header lacks it or names it twice.
LongColumns FindLongColumns(std::span<const std::string_view> header, const LongInput& input);

}  // namespace batch
