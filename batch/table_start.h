#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "batch/compute_tables.h"
#include "batch/output_row.h"
#include "batch/record_reader.h"

namespace batch {

// "threeway-measures: NAME: reason", a line on messages.
void Report(std::FILE* messages, std::string_view name, std::string_view reason);

// The decimal separator of the numbers of a file delimited so: the one given, else what the
// delimiter implies. Throws InputError for a comma in a file delimited by commas.
std::string DecimalSeparatorOfFile(char delimiter, const TableSettings& settings);

// The output's delimiter and decimal separator before any input fixes them.
char DelimiterBeforeInput(const TableSettings& settings);
std::string DecimalSeparatorBeforeInput(const TableSettings& settings);

// What the output starts with before its header: a UTF-8 byte-order mark when asked, else
// nothing.
std::string_view OutputStart(const TableSettings& settings);

// The output's shape before any input fixes it.
RowFormat FormatBeforeInput(const TableSettings& settings);

// What the first record of an input fixes: its delimiter, the decimal separator of its numbers
// and where its rows hold their cells.
struct TableStart {
    InputTable table;
    char delimiter = ',';
    bool firstRowIsData = true;  // false for a header
};

// Reads the first record that the reader returned, for the input named name. Reports on
// messages the columns of a header that are neither label nor cell. Throws InputError for a
// decimal comma in a table delimited by commas, LayoutError for a header gone wrong.
TableStart StartTable(std::string name, char delimiter, const Record& first,
                      const TableSettings& settings, std::FILE* messages);

// The output's shape once the first input has started; with several files every row is named
// by its file and has a label column.
RowFormat FormatOfFirstInput(const TableSettings& settings, const TableStart& start,
                             bool severalFiles);

}  // namespace batch
