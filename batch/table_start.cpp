/*
 * Decides from the settings and an input's first record how the input is read and what shape the
 * output takes. Before any input, the delimiter and decimal separator come from the settings
 * alone, a decimal comma implying ";". StartTable reads the first record with the file's decimal
 * separator to get the layout and tells whether that record is data. FormatOfFirstInput then
 * replaces the format fixed before input with the first input's delimiter, separator, labels and
 * shape.
 */
#include "batch/table_start.h"

#include <utility>
#include <vector>

#include "batch/input_error.h"
#include "batch/table_layout.h"

namespace batch {
namespace {

// The decimal separator of a file's numbers: the one given, else what its delimiter implies.
std::string DecimalSeparatorFor(char delimiter, const TableSettings& settings)
{
    // Only ";" implies a decimal comma: "\t" or "," give ".".
    return settings.decimalSeparator.value_or(delimiter == ';' ? "," : ".");
}

}  // namespace

void Report(std::FILE* messages, std::string_view name, std::string_view reason)
{
    std::fprintf(messages, "threeway-measures: %.*s: %.*s\n", static_cast<int>(name.size()),
                 name.data(), static_cast<int>(reason.size()), reason.data());
}

std::string DecimalSeparatorOfFile(char delimiter, const TableSettings& settings)
{
    std::string separator = DecimalSeparatorFor(delimiter, settings);
    // Only a given separator can reach here as ",", since the derived one is "," only for ";".
    if (delimiter == ',' && separator == ",") {
        throw InputError(
            "the delimiter is \",\", so --decimal-separator \",\" needs "
            "--delimiter \";\" or \"tab\"");
    }
    return separator;
}

// A comma cannot separate both the fields and the decimals.
char DelimiterBeforeInput(const TableSettings& settings)
{
    // An absent decimal separator compares unequal to ",", so the default delimiter is ",".
    return settings.delimiter.value_or(settings.decimalSeparator == "," ? ';' : ',');
}

std::string DecimalSeparatorBeforeInput(const TableSettings& settings)
{
    return DecimalSeparatorFor(DelimiterBeforeInput(settings), settings);
}

std::string_view OutputStart(const TableSettings& settings)
{
    return settings.byteOrderMark ? "\xEF\xBB\xBF" : "";
}

RowFormat FormatBeforeInput(const TableSettings& settings)
{
    RowFormat format;
    format.delimiter = DelimiterBeforeInput(settings);
    format.test = settings.test;
    format.bootstrap = settings.bootstrap;
    format.decimalSeparator = DecimalSeparatorBeforeInput(settings);
    return format;
}

TableStart StartTable(std::string name, char delimiter, const Record& first,
                      const TableSettings& settings, std::FILE* messages)
{
    const std::string separator = DecimalSeparatorOfFile(delimiter, settings);
    // Views into first.fields, which outlive the call.
    const std::vector<std::string_view> fields(first.fields.begin(), first.fields.end());
    FirstRow row = ReadFirstRow(fields, settings.header, separator);
    if (!row.layout.ignoredColumns.empty()) {
        Report(messages, name, "columns ignored: " + CommaJoined(row.layout.ignoredColumns));
    }
    // A first row that is not a header is data, so the caller measures it too.
    return {InputTable{std::move(name), std::move(row.layout), separator}, delimiter,
            !row.isHeader};
}

RowFormat FormatOfFirstInput(const TableSettings& settings, const TableStart& start,
                             bool severalFiles)
{
    RowFormat format = FormatBeforeInput(settings);
    format.files = severalFiles;
    // With several files every row gets a label column, and each file's label name may differ, so
    // only a single file lends its own.
    format.labels = severalFiles || start.table.layout.labelColumn.has_value();
    if (!severalFiles) format.labelName = start.table.layout.labelName;
    format.delimiter = start.delimiter;
    format.decimalSeparator = start.table.decimalSeparator;
    // Tables other than the window's say their shape.
    format.shape = start.table.layout.dimensions() != 3;
    return format;
}

}  // namespace batch
