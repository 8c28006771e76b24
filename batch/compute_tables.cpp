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
#include "batch/text_decoding.h"

namespace batch {
namespace {

void Report(std::FILE* messages, std::string_view name, std::string_view reason)
{
    std::fprintf(messages, "threeway-measures: %.*s: %.*s\n", static_cast<int>(name.size()),
                 name.data(), static_cast<int>(reason.size()), reason.data());
}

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

// The decimal separator of a file's numbers: the one given, else what its delimiter implies.
std::string DecimalSeparatorFor(char delimiter, const TableSettings& settings)
{
    return settings.decimalSeparator.value_or(delimiter == ';' ? "," : ".");
}

// The output's shape before any input fixes it; a comma cannot separate both the fields and
// the decimals.
RowFormat FormatBeforeInput(const TableSettings& settings)
{
    const char delimiter =
        settings.delimiter.value_or(settings.decimalSeparator == "," ? ';' : ',');
    RowFormat format;
    format.delimiter = delimiter;
    format.test = settings.test;
    format.decimalSeparator = DecimalSeparatorFor(delimiter, settings);
    return format;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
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
                const char delimiter = *reader.delimiter();
                const std::string separator = DecimalSeparatorFor(delimiter, settings);
                if (delimiter == ',' && separator == ",") {
                    throw InputError(
                        "the delimiter is \",\", so --decimal-separator \",\" needs "
                        "--delimiter \";\" or \"tab\"");
                }
                const std::vector<std::string_view> fields(record.fields.begin(),
                                                           record.fields.end());
                FirstRow first = ReadFirstRow(fields, settings.header, separator);
                if (!first.layout.ignoredColumns.empty()) {
                    Report(messages, shownName,
                           "columns ignored: " + Joined(first.layout.ignoredColumns));
                }
                const InputTable& table =
                    tables.emplace_back(InputTable{shownName, std::move(first.layout), separator});
                if (!pipeline) {
                    format.delimiter = delimiter;
                    format.decimalSeparator = separator;
                    if (!severalFiles) {
                        format.labels = table.layout.labelColumn.has_value();
                        format.labelName = table.layout.labelName;
                    }
                    write(OutputHeader(format));
                    pipeline.emplace(format, write, progress, notes,
                                     std::max(1u, std::thread::hardware_concurrency()));
                }
                if (!first.isHeader) {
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
