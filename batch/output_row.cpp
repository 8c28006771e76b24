/*
 * Builds the delimited output table. OutputHeader and AddMeasureColumns fix the column order, and
 * AppendOutputRow writes each row in that same order. Each row's cells are taken from its input's
 * layout and measured by MeasureEntries. With a bootstrap, they are also given intervals. A row
 * that fails still writes every column, with empty measures and the reason in the error column.
 */
#include "batch/output_row.h"

#include <string>
#include <vector>

#include "batch/table_intervals.h"
#include "engine/table.h"

namespace batch {

void AppendField(std::string_view field, char delimiter, std::string& out)
{
    // For example, with delimiter ',' the field a"b becomes "a""b", and a,b becomes "a,b"; a field
    // without these characters is copied as it is.
    const bool needsQuotes =
        field.find_first_of(std::string{delimiter, '"', '\n', '\r'}) != std::string_view::npos;
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string OutputHeader(const RowFormat& format)
{
    std::vector<std::string_view> names;
    if (format.files) names.push_back("file");
    names.push_back("line");
    if (format.labels) names.push_back(format.labelName);
    if (format.shape) names.push_back("shape");
    AddMeasureColumns(format.test, format.bootstrap.has_value(), names);
    names.push_back("error");
    return HeaderRow(names, format.delimiter);
}

void AddMeasureColumns(bool test, bool intervals, std::vector<std::string_view>& names)
{
    // This order must match the order in which AppendMeasures writes texts.results, texts.test and
    // texts.intervals, or values land under the wrong headers.
    names.insert(names.end(), {"T", "I", "R"});
    if (test) names.insert(names.end(), {"N", "G2", "df", "p"});
    if (intervals) {
        names.insert(names.end(), {"T_low", "T_high", "I_low", "I_high", "R_low", "R_high"});
    }
}

std::string HeaderRow(const std::vector<std::string_view>& names, char delimiter)
{
    std::string row;
    for (const std::string_view name : names) {
        // The delimiter goes only between names, never before the first one.
        if (!row.empty()) row += delimiter;
        AppendField(name, delimiter, row);
    }
    return row + '\n';
}

void AppendMeasures(const TableTexts& texts, bool test, bool intervals, char delimiter,
                    std::string& out)
{
    for (const std::optional<std::string>& result : texts.results) {
        out += delimiter;
        // A missing result leaves an empty field, so the columns after it keep their places.
        if (result) out += *result;
    }
    if (test) {
        for (const std::string& figure : texts.test) {
            out += delimiter;
            out += figure;
        }
    }
    if (intervals) {
        for (const std::string& bound : texts.intervals) {
            out += delimiter;
            out += bound;
        }
    }
}

RowOutcome OutcomeOf(const TableTexts& texts)
{
    return {texts.error.empty(), texts.wholeEntries, texts.differingI};
}

RowOutcome AppendOutputRow(const TableRow& row, const RowFormat& format, std::string& out)
{
    TableTexts texts;
    // thread_local gives each thread one vector that is reused from row to row; it holds views
    // into row.fields and is read only within this call.
    thread_local std::vector<std::string_view> cells;
    // The checks stop at the first failure; texts then keeps empty results, and only its error is
    // set.
    if (row.unterminatedQuote) {
        texts.error = "A quoted field is not closed before the end of the input.";
    } else if (auto shapeError = CellsOfRow(row.fields, row.input.layout, cells)) {
        texts.error = std::move(*shapeError);
    } else {
        texts = MeasureEntries(cells,
                               {row.input.decimalSeparator, format.decimalSeparator, format.test});
        if (format.bootstrap) {
            const std::uint64_t stream = RowStream(row.input.fileIndex, row.line.value_or(0));
            AddEntryIntervals(cells, row.input.decimalSeparator,
                              {*format.bootstrap, stream, format.decimalSeparator}, texts);
        }
    }

    const char delimiter = format.delimiter;
    if (format.files) {
        AppendField(row.input.name, delimiter, out);
        out += delimiter;
    }
    // Without a line this column stays empty, but the delimiters of the columns after it still
    // follow.
    if (row.line) out += std::to_string(*row.line);
    if (format.labels) {
        out += delimiter;
        if (const auto label = LabelOfRow(row.fields, row.input.layout)) {
            AppendField(*label, delimiter, out);
        }
    }
    if (format.shape) {
        out += delimiter;
        // ShapeText gets a 2 for each of the layout's dimensions, whatever the row's own fields
        // hold.
        const std::vector<std::size_t> shape(row.input.layout.dimensions(), 2);
        out += engine::ShapeText(shape);
    }
    AppendMeasures(texts, format.test, format.bootstrap.has_value(), delimiter, out);
    out += delimiter;
    // The error column is always written: empty for a good row, and quoted when its text needs it.
    AppendField(texts.error, delimiter, out);
    out += '\n';
    // good is true only when no error was recorded, including one added by the intervals after the
    // measures succeeded.
    return OutcomeOf(texts);
}

}  // namespace batch
