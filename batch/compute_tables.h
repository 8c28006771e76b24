#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/long_columns.h"
#include "engine/bootstrap.h"

namespace batch {

// What the options ask of every table.
struct TableSettings {
    std::optional<char> delimiter;  // none: each file's first row decides
    // None: "," for a file delimited by ";" (as a German spreadsheet writes it), else ".".
    std::optional<std::string> decimalSeparator;
    bool header = false;                 // each file's first row names the columns
    long skipLines = 0;                  // lines above each file's table
    bool byteOrderMark = false;          // write one first, for spreadsheets that need it
    bool test = false;                   // add N, G2, df and p
    std::optional<LongInput> longInput;  // none: each row is a table
    std::optional<engine::BootstrapSettings> bootstrap = {};  // none: no intervals
};

// Exit statuses a script can test.
enum ExitStatus : int { kAllRowsGood = 0, kRowFailed = 1, kUsageOrInputError = 2 };

// Computes every row of the named files ("-" is standard input) in turn into one output table.
// A file that cannot be read is reported on messages as "threeway-measures: NAME: reason" and
// the others are still read.
ExitStatus ComputeFiles(const std::vector<std::string>& names, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages);

// One table given on the command line, as one output row.
ExitStatus ComputeCells(const std::vector<std::string>& cells, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages);

}  // namespace batch
