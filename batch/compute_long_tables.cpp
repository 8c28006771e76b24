/*
 * Reads the rows of every long input file into one LongTables and writes the whole result only
 * after the last file has been read. ReadEachFile calls the lambda once for each file it can open:
 * the lambda starts that file with its delimiter, decimal separator and header record, then adds
 * each further row. Afterwards the head and then every group's row are built into one string, and
 * rows that fail make the status worse.
 */
#include "batch/compute_long_tables.h"

#include <unistd.h>

#include <optional>

#include "batch/command_io.h"
#include "batch/long_tables.h"
#include "batch/progress.h"
#include "batch/row_notes.h"
#include "batch/table_start.h"

namespace batch {
namespace {

// rowsRead counts across all files, so an update comes every 16384 rows in total rather than per
// file.
constexpr long kRowsBetweenProgress = 1 << 14;

}  // namespace

ExitStatus ComputeLongFiles(const std::vector<std::string>& names, const TableSettings& settings,
                            std::FILE* out, std::FILE* messages)
{
    // With no names, standard input is read alone.
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    LongTables tables(settings);
    long rowsRead = 0;
    // Shown while the rows are read, which is most of the work, and erased before any message.
    std::optional<Progress> progress(std::in_place, messages, ::isatty(::fileno(messages)) == 1);
    ExitStatus status = ReadEachFile(
        inputs, settings, messages,
        [&](std::size_t, const std::string& shownName, RecordReader& reader, Record& record) {
            const char delimiter = *reader.delimiter();
            tables.StartFile(delimiter, DecimalSeparatorOfFile(delimiter, settings), record,
                             inputs.size() > 1 ? shownName : "");
            long rows = 0;
            while (reader.Next(record)) {
                tables.Add(record);
                ++rows;
                // The count is raised before the test, so the first update comes at row 16384, not
                // at row 0.
                if (++rowsRead % kRowsBetweenProgress == 0) progress->Update(rowsRead);
            }
            return rows;
        });
    progress.reset();
    std::string text = tables.Head();
    RowNotes notes(messages);
    const GroupRowsWritten written =
        tables.AppendRows([&notes](const std::string& where,
                                   const RowOutcome& outcome) { notes.Note(where, outcome); },
                          text);
    // Whatever ReadEachFile reported is kept; a failed group row can only make it worse.
    if (written.failedRows > 0) status = Worse(status, kRowFailed);
    WriteText(out, text);
    notes.Finish();
    return FlushOutput(out, messages, status);
}

}  // namespace batch
