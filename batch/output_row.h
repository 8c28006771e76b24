#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace batch {

// The shape of the output table, which the input fixes.
struct RowFormat {
    char delimiter = ',';
    bool labels = false;  // each row starts with a label field
    bool test = false;    // the columns N, G2 and p
    std::string decimalSeparator = ".";
};

// One table to compute: [label,] the eight values in the order 000 to 111.
struct TableRow {
    std::optional<long> line;  // the input line where the row starts; none on the command line
    std::span<const std::string_view> fields;
    bool unterminatedQuote = false;
};

// line, [label,] T, I, R, [N, G2, p,] error, and a line feed.
std::string OutputHeader(const RowFormat& format);

// Runs the row's table and appends its output row. Returns false when the row gave no results.
bool AppendOutputRow(const TableRow& row, const RowFormat& format, std::string& out);

}  // namespace batch
