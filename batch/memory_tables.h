#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/compute_tables.h"
#include "batch/group_rows.h"
#include "batch/output_row.h"
#include "batch/record_reader.h"

namespace batch {

// The options of a run over a table held in memory: the command's, and the decimal separator
// of a table delimited by tabs when none is given. A block copied from a spreadsheet comes
// tab-separated with the numbers in the spreadsheet's language, which the page takes to be
// the browser's; a table delimited by ";" or "," keeps the command's rule.
struct MemorySettings {
    TableSettings table;
    std::string tabDecimalSeparator = ".";
};

// Which rows one of several workers computes, each of them reading the whole input: the batch
// k of the input goes to the worker k % count.
struct Share {
    std::size_t index = 0;
    std::size_t count = 1;
};

inline constexpr std::size_t kMemoryBatchRows = 1000;
// A row with intervals is a hundred fits and more: a few make a batch, so that a sheet of a
// thousand tables keeps every worker busy.
inline constexpr std::size_t kMemoryBootstrapBatchRows = 10;

// A row with something to tell beyond its output row, and where a message names it.
struct NotedRow {
    std::string where;
    RowOutcome outcome;
};

// Output rows of one batch, in input order.
struct RowBatch {
    std::size_t index = 0;     // among all of the input's batches
    std::size_t firstRow = 0;  // among all of the input's rows, from 0
    std::size_t rows = 0;
    std::string output;
    std::size_t failedRows = 0;
    std::vector<NotedRow> notes;
};

// The rows of one input held in memory, computed as threeway-measures computes a file: the same
// reading, layout and output rows, so that the header and the batches, put together in order,
// are its output byte for byte.
class MemoryTables {
public:
    // Reads the whole input, keeping the records of the share's batches. name: the input's
    // name in messages.
    MemoryTables(std::string_view bytes, std::string name, const MemorySettings& settings,
                 Share share);

    // The byte-order mark if asked, and the header row.
    const std::string& head() const { return head_; }
    const RowFormat& format() const { return format_; }
    std::size_t rows() const { return rows_; }  // of the whole input
    // What the command writes on standard error about the input (the columns ignored, a
    // header gone wrong, no rows, input that cannot be read), but the rows' notes.
    const std::string& messages() const { return messages_; }

    // Computes the share's next batch; false when none is left.
    bool Next(RowBatch& batch);

private:
    InputTable table_;
    RowFormat format_;
    std::string head_;
    std::string messages_;
    std::vector<Record> records_;  // the share's, in input order
    std::vector<std::size_t> batchIndexes_;
    std::size_t batchRows_;
    std::size_t rows_ = 0;
    std::size_t nextBatch_ = 0;  // into batchIndexes_
};

// The output of long input (settings.table.longInput) held in memory, as threeway-measures
// --dims writes it for one file: the groups' tables come from all rows, so one run computes it.
struct LongOutput {
    GroupFormat format;
    std::string head;  // the byte-order mark if asked, and the header row
    RowBatch rows;     // all of them, in one batch, their notes among the messages
    // All that the command writes on standard error, the rows' notes included.
    std::string messages;
};
LongOutput ComputeLongInput(std::string_view bytes, const std::string& name,
                            const MemorySettings& settings);

// The names of the columns of the input's header row, as the options of long input name
// them: trimmed, each once, none empty, in the header's order.
std::vector<std::string> HeaderColumns(std::string_view bytes, const MemorySettings& settings);

// What the noted rows of the whole input, given in input order, write on standard error.
std::string NotesMessages(const std::vector<NotedRow>& rows);

// The fields of output rows, or of a header row: the text that the table on the page shows.
std::vector<std::vector<std::string>> OutputFields(std::string_view rows, char delimiter);

}  // namespace batch
