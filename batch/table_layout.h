#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "batch/input_error.h"

namespace batch {

// Where the rows of a file hold their label and their cells, as its first row shows.
struct TableLayout {
    std::optional<std::size_t> labelColumn;  // none: the rows have no label
    // The columns of the cells of a binary table, by code: for three dimensions 000 to 111. By
    // default a row is the eight values of cells 000 to 111.
    std::vector<std::size_t> cellColumns = {0, 1, 2, 3, 4, 5, 6, 7};
    std::size_t columns = 8;     // the fields of a row; more only when empty
    bool namedByHeader = false;  // a header of cell codes names the columns
    std::string labelName = "label";
    std::vector<std::string> ignoredColumns;  // header columns that are neither label nor cell

    std::size_t dimensions() const;  // of the binary table
};

// A field's text without the spaces around it.
std::string_view TrimmedText(std::string_view text);

// Texts as a message lists them: "a, b, c".
std::string CommaJoined(const std::vector<std::string>& texts);

// The code of a cell of n binary dimensions: its index in n binary digits, the first dimension
// first ("0110").
std::string BinaryCellCode(std::size_t cell, std::size_t dimensions);

// A file whose first row names cells, but not each of them once: an input that cannot be read
// as meant.
class LayoutError : public InputError {
public:
    using InputError::InputError;
};

struct FirstRow {
    TableLayout layout;
    bool isHeader = false;
};

// The layout that a file's first row calls for. A first row is a header when headerGiven, or
// when its fields hold the 2^n codes of n binary dimensions (n from 2 to 8; 000 to 111 for
// three), each trimmed, in any order, or, after a field that is not a number, those codes as a
// spreadsheet shows them (0, 1, 10, 11, 100, ...). With such a header the cells are found by
// their codes wherever they stand, and the first other column is the label. Otherwise a row
// holds the eight values of cells 000 to 111, or a label and the eight values. Throws
// LayoutError for a first row that names cells with a leading zero but not each code once.
FirstRow ReadFirstRow(std::span<const std::string_view> fields, bool headerGiven,
                      std::string_view decimalSeparator);

// The row's label, when the layout has one and the row reaches it.
std::optional<std::string_view> LabelOfRow(std::span<const std::string_view> fields,
                                           const TableLayout& layout);

// Fills cells with the row's cell texts by the layout, in the order of their codes; returns why
// the row has none instead. Empty fields at the end of a row, as spreadsheets write them, are
// not fields.
std::optional<std::string> CellsOfRow(std::span<const std::string_view> fields,
                                      const TableLayout& layout,
                                      std::vector<std::string_view>& cells);

}  // namespace batch
