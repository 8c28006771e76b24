#include "batch/table_layout.h"

#include <algorithm>
#include <bit>

#include "measures/entry.h"
#include "measures/measures.h"

namespace batch {
namespace {

constexpr std::size_t kMinDimensions = 2;
constexpr std::size_t kMaxDimensions = 8;

bool IsBlank(std::string_view field) { return TrimmedText(field).empty(); }

// The fields without the empty ones at the end.
std::size_t FilledCount(std::span<const std::string_view> fields)
{
    std::size_t count = fields.size();
    while (count > 0 && IsBlank(fields[count - 1])) --count;
    return count;
}

// A field that reads as a number, however large; a blank one is not.
bool IsNumber(std::string_view field, std::string_view decimalSeparator)
{
    if (IsBlank(field)) return false;
    try {
        measures::ReadCellEntryDouble(field, decimalSeparator, {});
        return true;
    } catch (const measures::RunError& error) {
        return error.kind() != measures::ErrorKind::TypeMismatch;
    }
}

// As a spreadsheet shows a cell's code once read as a number: without its leading zeros.
std::string CellCode(std::size_t cell, std::size_t dimensions, bool asSpreadsheetShowsIt)
{
    std::string code = BinaryCellCode(cell, dimensions);
    if (asSpreadsheetShowsIt) code.erase(0, std::min(code.find('1'), code.size() - 1));
    return code;
}

// For each cell of n binary dimensions, the columns whose trimmed text is its code.
std::vector<std::vector<std::size_t>> CodeColumns(std::span<const std::string_view> fields,
                                                  std::size_t dimensions, bool asSpreadsheetShowsIt)
{
    std::vector<std::vector<std::size_t>> columns(std::size_t{1} << dimensions);
    for (std::size_t cell = 0; cell < columns.size(); ++cell) {
        const std::string code = CellCode(cell, dimensions, asSpreadsheetShowsIt);
        for (std::size_t column = 0; column < fields.size(); ++column) {
            if (TrimmedText(fields[column]) == code) columns[cell].push_back(column);
        }
    }
    return columns;
}

bool EachOnce(const std::vector<std::vector<std::size_t>>& columns)
{
    return std::all_of(columns.begin(), columns.end(),
                       [](const std::vector<std::size_t>& c) { return c.size() == 1; });
}

// "001 twice, 111 missing"
std::string CodesNotOnce(const std::vector<std::vector<std::size_t>>& columns,
                         std::size_t dimensions)
{
    std::string text;
    for (std::size_t cell = 0; cell < columns.size(); ++cell) {
        if (columns[cell].size() == 1) continue;
        if (!text.empty()) text += ", ";
        text += CellCode(cell, dimensions, false);
        const std::size_t count = columns[cell].size();
        text += count == 0   ? " missing"
                : count == 2 ? " twice"
                             : " " + std::to_string(count) + " times";
    }
    return text;
}

TableLayout NamedLayout(std::span<const std::string_view> fields,
                        const std::vector<std::vector<std::size_t>>& codeColumns)
{
    TableLayout layout;
    layout.namedByHeader = true;
    layout.columns = FilledCount(fields);
    layout.cellColumns.clear();
    for (const std::vector<std::size_t>& columns : codeColumns) {
        layout.cellColumns.push_back(columns.front());
    }
    for (std::size_t column = 0; column < layout.columns; ++column) {
        if (std::find(layout.cellColumns.begin(), layout.cellColumns.end(), column) !=
            layout.cellColumns.end()) {
            continue;
        }
        const std::string_view name = TrimmedText(fields[column]);
        if (!layout.labelColumn) {
            layout.labelColumn = column;
            if (!name.empty()) layout.labelName = name;
        } else {
            layout.ignoredColumns.push_back(name.empty() ? "column " + std::to_string(column + 1)
                                                         : std::string(name));
        }
    }
    return layout;
}

// The header of the most binary dimensions whose codes the fields hold, each once, in the
// spelling asked for; spreadsheet spellings only after a field that is not a number, since
// 0, 1, 10, ... are also a table's values.
std::optional<TableLayout> CodeHeader(std::span<const std::string_view> fields,
                                      bool asSpreadsheetShowsIt, std::string_view decimalSeparator)
{
    for (std::size_t dimensions = kMaxDimensions; dimensions >= kMinDimensions; --dimensions) {
        if (fields.size() < (std::size_t{1} << dimensions)) continue;
        const auto columns = CodeColumns(fields, dimensions, asSpreadsheetShowsIt);
        if (!EachOnce(columns)) continue;
        if (asSpreadsheetShowsIt) {
            std::size_t firstCode = fields.size();
            for (const auto& c : columns) firstCode = std::min(firstCode, c.front());
            const auto before = fields.first(firstCode);
            if (std::all_of(before.begin(), before.end(), [&](std::string_view field) {
                    return IsNumber(field, decimalSeparator);
                })) {
                continue;
            }
        }
        return NamedLayout(fields, columns);
    }
    return std::nullopt;
}

// Eight values, or a label and eight values. A row of nine fields whose last is empty is a
// label and eight values when its first field is not a number: its cell 111 is empty.
TableLayout PositionalLayout(std::span<const std::string_view> fields,
                             std::string_view decimalSeparator)
{
    const std::size_t filled = FilledCount(fields);
    const bool labels =
        filled == 9 || (filled < 9 && fields.size() >= 9 && !IsNumber(fields[0], decimalSeparator));
    TableLayout layout;
    if (labels) {
        layout.columns = 9;
        layout.labelColumn = 0;
        for (std::size_t& column : layout.cellColumns) ++column;
    }
    return layout;
}

std::string FieldCountError(std::size_t count, const TableLayout& layout)
{
    std::string text = "The row has " + std::to_string(count) + (count == 1 ? " field" : " fields");
    if (layout.namedByHeader) {
        return text + "; the header names " + std::to_string(layout.columns) + " columns.";
    }
    return text + "; a row needs " +
           (layout.labelColumn ? "9: a label and the eight values." : "8: the eight values.");
}

}  // namespace

std::string_view TrimmedText(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string CommaJoined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

std::string BinaryCellCode(std::size_t cell, std::size_t dimensions)
{
    std::string code;
    for (std::size_t d = dimensions; d-- > 0;) code += ((cell >> d) & 1) != 0 ? '1' : '0';
    return code;
}

std::size_t TableLayout::dimensions() const
{
    return static_cast<std::size_t>(std::countr_zero(cellColumns.size()));
}

FirstRow ReadFirstRow(std::span<const std::string_view> fields, bool headerGiven,
                      std::string_view decimalSeparator)
{
    for (const bool asSpreadsheetShowsIt : {false, true}) {
        if (auto layout = CodeHeader(fields, asSpreadsheetShowsIt, decimalSeparator)) {
            return {std::move(*layout), true};
        }
    }
    // A code with a leading zero is no spreadsheet's number: such a row is a header gone wrong.
    for (std::size_t dimensions = kMinDimensions; dimensions <= kMaxDimensions; ++dimensions) {
        const auto columns = CodeColumns(fields, dimensions, false);
        const bool leadingZero = std::any_of(columns.begin(), columns.begin() + columns.size() / 2,
                                             [](const auto& c) { return !c.empty(); });
        if (leadingZero) {
            throw LayoutError("the first row names cells, but not each code once (" +
                              CodesNotOnce(columns, dimensions) + ")");
        }
    }
    return {PositionalLayout(fields, decimalSeparator), headerGiven};
}

std::optional<std::string_view> LabelOfRow(std::span<const std::string_view> fields,
                                           const TableLayout& layout)
{
    if (!layout.labelColumn || *layout.labelColumn >= fields.size()) return std::nullopt;
    return fields[*layout.labelColumn];
}

std::optional<std::string> CellsOfRow(std::span<const std::string_view> fields,
                                      const TableLayout& layout,
                                      std::vector<std::string_view>& cells)
{
    // Fields past the layout's count must be empty; a named row may stop after its last cell.
    const std::size_t filled = FilledCount(fields);
    std::size_t needed = layout.columns;
    if (layout.namedByHeader) {
        needed = *std::max_element(layout.cellColumns.begin(), layout.cellColumns.end()) + 1;
        if (layout.labelColumn) needed = std::max(needed, *layout.labelColumn + 1);
    }
    if (filled > layout.columns) return FieldCountError(filled, layout);
    if (fields.size() < needed) return FieldCountError(fields.size(), layout);

    cells.clear();
    for (const std::size_t column : layout.cellColumns) cells.push_back(fields[column]);
    return std::nullopt;
}

}  // namespace batch
