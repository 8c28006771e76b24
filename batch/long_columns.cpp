/*
 * Maps the column names given by --dims, --count and --by to their positions in a header row. Each
 * name must match exactly one header column after both sides are trimmed. When a name matches no
 * column or more than one, a LayoutError names the option and the column.
 */
#include "batch/long_columns.h"

#include "batch/table_layout.h"

namespace batch {
namespace {

std::size_t ColumnNamed(std::span<const std::string_view> header, std::string_view option,
                        const std::string& name)
{
    std::optional<std::size_t> found;
    for (std::size_t column = 0; column < header.size(); ++column) {
        // Both sides are trimmed, so a header field " x " matches the name "x".
        if (TrimmedText(header[column]) != TrimmedText(name)) continue;
        // The scan goes on after a match so that a second column with the same name is caught.
        if (found) {
            throw LayoutError("the header names the column \"" + name + "\" of " +
                              std::string(option) + " twice");
        }
        found = column;
    }
    if (!found) {
        throw LayoutError("the header has no column \"" + name + "\", which " +
                          std::string(option) + " names");
    }
    return *found;
}

}  // namespace

LongColumns FindLongColumns(std::span<const std::string_view> header, const LongInput& input)
{
    LongColumns columns;
    // The positions follow the order of the names in the option, not the order of the header.
    for (const std::string& name : input.dimensions) {
        columns.dimensions.push_back(ColumnNamed(header, "--dims", name));
    }
    if (input.count) columns.count = ColumnNamed(header, "--count", *input.count);
    for (const std::string& name : input.groups) {
        columns.groups.push_back(ColumnNamed(header, "--by", name));
    }
    return columns;
}

}  // namespace batch
