#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/table_layout.h"
#include "batch/table_measures.h"
#include "engine/bootstrap.h"

namespace batch {

// The shape of the output table, which the options and the first input fix.
struct RowFormat {
    char delimiter = ',';
    bool files = false;   // the column "file" first
    bool labels = false;  // a label column
    std::string labelName = "label";
    bool shape = false;                                       // the column "shape", before T
    bool test = false;                                        // the columns N, G2, df and p
    std::string decimalSeparator = ".";                       // of the results
    std::optional<engine::BootstrapSettings> bootstrap = {};  // the columns T_low to R_high
};

// What the rows of one input share: its name, where their cells are and how their numbers are
// written.
struct InputTable {
    std::string name;  // as the file column shows it
    TableLayout layout;
    std::string decimalSeparator = ".";  // of the entries
    std::size_t fileIndex = 0;           // among the files given, from 0
};

// One row of an input to compute.
struct TableRow {
    const InputTable& input;
    std::optional<long> line;  // the input line where the row starts; none on the command line
    std::span<const std::string_view> fields;
    bool unterminatedQuote = false;
};

// [file,] line, [label,] [shape,] T, I, R, [N, G2, df, p,] [T_low, T_high, I_low, I_high, R_low,
// R_high,] error, and a line feed.
std::string OutputHeader(const RowFormat& format);

// RFC 4180: a field holding the delimiter, a quote or a line break is quoted, its quotes doubled.
void AppendField(std::string_view field, char delimiter, std::string& out);

// Adds the names of the measures' columns: T, I, R, with the test N, G2, df and p, with the
// bootstrap T_low to R_high.
void AddMeasureColumns(bool test, bool intervals, std::vector<std::string_view>& names);

// The header row of the named columns.
std::string HeaderRow(const std::vector<std::string_view>& names, char delimiter);

// T, I, R and, with the test, N, G2, df and p, and with the bootstrap the intervals, each after
// a delimiter.
void AppendMeasures(const TableTexts& texts, bool test, bool intervals, char delimiter,
                    std::string& out);

// What a row tells beyond its output row.
struct RowOutcome {
    bool good = true;          // the row gave all its results
    bool wholeEntries = true;  // false when the test ran on entries that are not counts
    std::optional<DifferingI> differingI;
};

// What a table's texts tell beyond its columns.
RowOutcome OutcomeOf(const TableTexts& texts);

// Runs the row's table and appends its output row.
RowOutcome AppendOutputRow(const TableRow& row, const RowFormat& format, std::string& out);

}  // namespace batch
