#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/grouped_counts.h"
#include "batch/output_row.h"
#include "engine/bootstrap.h"

namespace batch {

// The shape of the output of long input, which the options and the first file fix.
struct GroupFormat {
    char delimiter = ',';
    // The --by columns' names; with them come the row of all groups pooled and the shares.
    std::vector<std::string> groupColumns;
    bool test = false;                                        // the columns N, G2, df and p
    std::string decimalSeparator = ".";                       // of the results
    std::optional<engine::BootstrapSettings> bootstrap = {};  // the columns T_low to R_high
};

// [--by columns,] shape, T, I, R, [N, G2, df, p,] [T_low, T_high, I_low, I_high, R_low, R_high,]
// [share,] error, and a line feed.
std::string GroupHeader(const GroupFormat& format);

// Told of each row that has something to say beyond its columns, where naming its table as a
// message does ("group NL", "all groups").
using NoteRow = std::function<void(const std::string& where, const RowOutcome& outcome)>;

// Computes the table of each group, in their order, and with --by the table of all groups
// pooled (its --by columns read "(all)"), and appends their rows. The bootstrap's stream of a
// group is its number in that order, from 1; of the pooled table 0.
struct GroupRowsWritten {
    std::size_t rows = 0;
    std::size_t failedRows = 0;  // without all of their results
};
GroupRowsWritten AppendGroupRows(const GroupedCounts& counts, const GroupFormat& format,
                                 const NoteRow& note, std::string& out);

}  // namespace batch
