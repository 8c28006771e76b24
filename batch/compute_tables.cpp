#include "batch/compute_tables.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "batch/batch_pipeline.h"
#include "batch/input_file.h"
#include "batch/output_row.h"
#include "batch/progress.h"
#include "batch/record_reader.h"
#include "batch/row_notes.h"
#include "batch/table_layout.h"
#include "batch/table_start.h"
#include "batch/text_decoding.h"

namespace batch {
namespace {

ExitStatus Worse(ExitStatus a, ExitStatus b) { return std::max(a, b); }

void WriteText(std::FILE* out, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

// Output that could not be written (a full disk) must not pass for a good run.
ExitStatus FlushOutput(std::FILE* out, std::FILE* messages, ExitStatus status)
{
    if (std::fflush(out) == 0 && !std::ferror(out)) return status;
    Report(messages, "standard output", std::strerror(errno));
    return kUsageOrInputError;
}

}  // namespace

ExitStatus ComputeFiles(const std::vector<std::string>& names, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    const bool severalFiles = inputs.size() > 1;
    const auto write = [out](std::string_view text) { WriteText(out, text); };
    if (settings.byteOrderMark) write("\xEF\xBB\xBF");
    Progress progress(messages, ::isatty(::fileno(messages)) == 1);
    RowNotes notes(messages);
    RowFormat format = FormatBeforeInput(settings);
    format.files = severalFiles;
    format.labels = severalFiles;
    // The rows in the pipeline point to their input, so every input outlives it.
    std::deque<InputTable> tables;
    // The first row of the first file with one fixes the output table's shape.
    std::optional<BatchPipeline> pipeline;
    ExitStatus status = kAllRowsGood;

    for (const std::string& name : inputs) {
        const std::string shownName = name == "-" ? "standard input" : name;
        try {
            const InputFile file(name);
            RecordReader reader(DecodedAsUtf8(file.Bytes()),
                                {settings.delimiter, settings.skipLines});
            Record record;
            long rows = 0;
            if (reader.Next(record)) {
                TableStart start =
                    StartTable(shownName, *reader.delimiter(), record, settings, messages);
                const InputTable& table = tables.emplace_back(std::move(start.table));
                if (!pipeline) {
                    format = FormatOfFirstInput(settings, start, severalFiles);
                    write(OutputHeader(format));
                    pipeline.emplace(format, write, progress, notes,
                                     std::max(1u, std::thread::hardware_concurrency()));
                }
                if (start.firstRowIsData) {
                    pipeline->Add(record, table);
                    ++rows;
                }
                while (reader.Next(record)) {
                    pipeline->Add(record, table);
                    ++rows;
                }
            }
            if (rows == 0) {
                Report(messages, shownName, "no rows to compute");
                status = Worse(status, kRowFailed);
            }
        } catch (const InputError& error) {
            Report(messages, shownName, error.what());
            status = kUsageOrInputError;
        } catch (const LayoutError& error) {
            Report(messages, shownName, error.what());
            status = kUsageOrInputError;
        }
    }
    if (!pipeline) {
        write(OutputHeader(format));
    } else if (!pipeline->Finish()) {
        status = Worse(status, kRowFailed);
    }
    pipeline.reset();
    notes.Finish();
    return FlushOutput(out, messages, status);
}

ExitStatus ComputeCells(const std::vector<std::string>& cells, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    const RowFormat format = FormatBeforeInput(settings);
    const std::vector<std::string_view> fields(cells.begin(), cells.end());
    const InputTable input{"", TableLayout{}, format.decimalSeparator};
    std::string text = settings.byteOrderMark ? "\xEF\xBB\xBF" : "";
    text += OutputHeader(format);
    const RowOutcome outcome = AppendOutputRow({input, std::nullopt, fields, false}, format, text);
    WriteText(out, text);
    RowNotes notes(messages);
    notes.Note("--cells", outcome);
    notes.Finish();
    return FlushOutput(out, messages, outcome.good ? kAllRowsGood : kRowFailed);
}

}  // namespace batch
