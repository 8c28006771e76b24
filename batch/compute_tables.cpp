/*
 * Turns input into one output table in one of two ways: each row of each file as its own table, or
 * one table given on the command line. ComputeFiles hands long input to ComputeLongFiles and
 * otherwise writes the output start at once. It waits for the first file that reaches the
 * callback, since that file fixes the row format and header, and only then creates the pipeline
 * that computes rows on the hardware threads. ComputeCells needs no input file and builds its
 * single row directly. Both paths report their notes on messages and return the status only after
 * the output is flushed.
 */
#include "batch/compute_tables.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "batch/batch_pipeline.h"
#include "batch/command_io.h"
#include "batch/compute_long_tables.h"
#include "batch/output_row.h"
#include "batch/progress.h"
#include "batch/record_reader.h"
#include "batch/row_notes.h"
#include "batch/table_layout.h"
#include "batch/table_start.h"

namespace batch {

ExitStatus ComputeFiles(const std::vector<std::string>& names, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    // Long input is handed over before anything is written.
    if (settings.longInput) return ComputeLongFiles(names, settings, out, messages);
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    const bool severalFiles = inputs.size() > 1;
    const auto write = [out](std::string_view text) { WriteText(out, text); };
    write(OutputStart(settings));
    Progress progress(messages, ::isatty(::fileno(messages)) == 1);
    RowNotes notes(messages);
    // These file and label flags matter only if no file reaches the callback; otherwise
    // FormatOfFirstInput replaces the whole format.
    RowFormat format = FormatBeforeInput(settings);
    format.files = severalFiles;
    format.labels = severalFiles;
    // The rows in the pipeline point to their input, so every input outlives it.
    std::deque<InputTable> tables;
    // The first row of the first file with one fixes the output table's shape.
    std::optional<BatchPipeline> pipeline;

    ExitStatus status = ReadEachFile(
        inputs, settings, messages,
        [&](std::size_t index, const std::string& shownName, RecordReader& reader, Record& record) {
            TableStart start =
                StartTable(shownName, *reader.delimiter(), record, settings, messages);
            if (!pipeline) {
                format = FormatOfFirstInput(settings, start, severalFiles);
                write(OutputHeader(format));
                // hardware_concurrency may return 0, so at least one worker is asked for.
                pipeline.emplace(format, write, progress, notes,
                                 std::max(1u, std::thread::hardware_concurrency()));
            }
            InputTable& table = tables.emplace_back(std::move(start.table));
            table.fileIndex = index;
            long rows = 0;
            // When StartTable found that the first record is data rather than a header, that
            // record is added before the reader moves on.
            if (start.firstRowIsData) {
                pipeline->Add(record, table);
                ++rows;
            }
            while (reader.Next(record)) {
                pipeline->Add(record, table);
                ++rows;
            }
            return rows;
        });
    // If no file could be read, the header is still written from the options, so the output is a
    // table without rows.
    if (!pipeline) {
        write(OutputHeader(format));
    } else if (!pipeline->Finish()) {
        status = Worse(status, kRowFailed);
    }
    // The pipeline holds references to progress and notes, so it is destroyed before notes are
    // finished.
    pipeline.reset();
    notes.Finish();
    return FlushOutput(out, messages, status);
}

ExitStatus ComputeCells(const std::vector<std::string>& cells, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    const RowFormat format = FormatBeforeInput(settings);
    const std::vector<std::string_view> fields(cells.begin(), cells.end());
    // The input has no name and a default layout, and its cells are read with the output format's
    // decimal separator.
    const InputTable input{"", TableLayout{}, format.decimalSeparator};
    std::string text(OutputStart(settings));
    text += OutputHeader(format);
    const RowOutcome outcome = AppendOutputRow({input, std::nullopt, fields, false}, format, text);
    WriteText(out, text);
    RowNotes notes(messages);
    notes.Note("--cells", outcome);
    notes.Finish();
    // The status rests only on this one row's outcome.
    return FlushOutput(out, messages, outcome.good ? kAllRowsGood : kRowFailed);
}

}  // namespace batch
