#include "batch/output_row.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "batch/converged_test.h"
#include "measures/measures.h"
#include "measures/table_boxes.h"

namespace batch {
namespace {

// RFC 4180: a field holding the delimiter, a quote or a line break is quoted, its quotes doubled.
void AppendField(std::string_view field, char delimiter, std::string& out)
{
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

// A result text of the Run in the output's decimal separator: it holds no other punctuation.
std::string InSeparator(std::string text, std::string_view from, std::string_view to)
{
    if (from == to) return text;
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string OutputHeader(const RowFormat& format)
{
    std::string names;
    const auto add = [&](std::string_view name) {
        if (!names.empty()) names += format.delimiter;
        AppendField(name, format.delimiter, names);
    };
    if (format.files) add("file");
    add("line");
    if (format.labels) add(format.labelName);
    for (const char* name : {"T", "I", "R"}) add(name);
    if (format.test) {
        for (const char* name : {"N", "G2", "df", "p"}) add(name);
    }
    add("error");
    return names + '\n';
}

RowOutcome AppendOutputRow(const TableRow& row, const RowFormat& format, std::string& out)
{
    std::array<std::optional<std::string>, 3> results;  // T, I, R; empty where not written
    std::array<std::string, 4> test;                    // N, G2, df, p
    std::string error;
    RowOutcome outcome;

    thread_local std::vector<std::string_view> cells;
    const std::string_view entrySeparator = row.input.decimalSeparator;
    if (row.unterminatedQuote) {
        error = "A quoted field is not closed before the end of the input.";
    } else if (auto shapeError = CellsOfRow(row.fields, row.input.layout, cells)) {
        error = std::move(*shapeError);
    } else if (cells.size() != 8) {
        error = "The table has " + std::to_string(row.input.layout.dimensions()) +
                " binary dimensions; only tables of three are computed.";
    } else {
        const std::span<const std::string_view, 8> entries(cells.data(), 8);
        measures::TableBoxes boxes(entries);
        measures::RunFigures figures;
        try {
            measures::RunMeasures(boxes, entrySeparator, figures);
        } catch (const measures::RunError& runError) {
            error = runError.what();
        }
        results = boxes.Results();
        if (format.test && error.empty()) {
            ConvergedTest converged = TestWithConvergedFit(
                entries, entrySeparator, figures.interactionBits, format.decimalSeparator);
            test = std::move(converged.columns);
            error = std::move(converged.error);
            outcome.wholeEntries = converged.wholeEntries;
            if (converged.differingMillibits) {
                outcome.differingI = {*results[1], *converged.differingMillibits};
            }
        }
    }

    const char delimiter = format.delimiter;
    if (format.files) {
        AppendField(row.input.name, delimiter, out);
        out += delimiter;
    }
    if (row.line) out += std::to_string(*row.line);
    if (format.labels) {
        out += delimiter;
        if (const auto label = LabelOfRow(row.fields, row.input.layout)) {
            AppendField(*label, delimiter, out);
        }
    }
    for (const std::optional<std::string>& result : results) {
        out += delimiter;
        if (result) out += InSeparator(*result, entrySeparator, format.decimalSeparator);
    }
    if (format.test) {
        for (const std::string& figure : test) {
            out += delimiter;
            out += figure;
        }
    }
    out += delimiter;
    AppendField(error, delimiter, out);
    out += '\n';
    outcome.good = error.empty();
    return outcome;
}

}  // namespace batch
