#pragma once

#include <optional>
#include <string>

#include "batch/compute_tables.h"
#include "batch/group_rows.h"
#include "batch/grouped_counts.h"
#include "batch/long_columns.h"
#include "batch/record_reader.h"

namespace batch {

// Long input from its files' rows to its output: the groups' tables, gathered file by file,
// and their rows, for every front end (the command over files, the page over one input).
class LongTables {
public:
    explicit LongTables(const TableSettings& settings);

    // Starts a file at its header row, whose numbers are written with decimalSeparator. file:
    // its name in messages, empty when there is one file. Throws LayoutError when the header
    // lacks a named column. The first file fixes the output's delimiter and separator.
    void StartFile(char delimiter, const std::string& decimalSeparator, const Record& header,
                   std::string file);
    // A row of the file started last.
    void Add(const Record& record) { counts_.Add(record, columns_, separator_, file_); }

    // The byte-order mark if asked and the header row: all the output before the rows.
    std::string Head() const;
    // The rows of the groups and of all groups pooled.
    GroupRowsWritten AppendRows(const NoteRow& note, std::string& out) const;
    // The output's delimiter, columns and separator.
    GroupFormat format() const;

private:
    TableSettings settings_;
    GroupedCounts counts_;
    std::optional<GroupFormat> format_;
    LongColumns columns_;
    std::string separator_;
    std::string file_;
};

}  // namespace batch
