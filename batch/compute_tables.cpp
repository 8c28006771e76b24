#include "batch/compute_tables.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "batch/batch_pipeline.h"
#include "batch/header_row.h"
#include "batch/input_file.h"
#include "batch/output_row.h"
#include "batch/progress.h"
#include "batch/record_reader.h"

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

// The output's shape before any input fixes it; a comma cannot separate both the fields and
// the decimals.
RowFormat FormatBeforeInput(const TableSettings& settings)
{
    const char defaultDelimiter = settings.decimalSeparator == "," ? ';' : ',';
    return {settings.delimiter.value_or(defaultDelimiter), false, settings.test,
            settings.decimalSeparator};
}

}  // namespace

ExitStatus ComputeFiles(const std::vector<std::string>& names, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    const auto write = [out](std::string_view text) { WriteText(out, text); };
    Progress progress(messages, ::isatty(::fileno(messages)) == 1);
    RowFormat format = FormatBeforeInput(settings);
    // The first row of the first file with one fixes the output table's shape.
    std::optional<BatchPipeline> pipeline;
    ExitStatus status = kAllRowsGood;

    for (const std::string& name : inputs) {
        const std::string shownName = name == "-" ? "standard input" : name;
        try {
            const InputFile file(name);
            RecordReader reader(file.Bytes(), settings.delimiter);
            Record record;
            bool firstRow = true;
            bool refused = false;
            long rows = 0;
            while (reader.Next(record)) {
                if (std::exchange(firstRow, false)) {
                    if (*reader.delimiter() == ',' && settings.decimalSeparator == ",") {
                        Report(messages, shownName,
                               "the delimiter is \",\", so --decimal-separator \",\" needs "
                               "--delimiter \";\" or \"tab\"");
                        status = kUsageOrInputError;
                        refused = true;
                        break;
                    }
                    if (!pipeline) {
                        format.delimiter = *reader.delimiter();
                        format.labels = record.fields.size() == 9;
                        write(OutputHeader(format));
                        pipeline.emplace(format, write, progress,
                                         std::max(1u, std::thread::hardware_concurrency()));
                    }
                    if (settings.header || IsCellCodeHeader(record.fields)) continue;
                }
                pipeline->Add(record);
                ++rows;
            }
            if (rows == 0 && !refused) {
                Report(messages, shownName, "no rows to compute");
                status = Worse(status, kRowFailed);
            }
        } catch (const InputError& error) {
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
    return FlushOutput(out, messages, status);
}

ExitStatus ComputeCells(const std::vector<std::string>& cells, const TableSettings& settings,
                        std::FILE* out, std::FILE* messages)
{
    const RowFormat format = FormatBeforeInput(settings);
    const std::vector<std::string_view> fields(cells.begin(), cells.end());
    std::string text = OutputHeader(format);
    const bool good = AppendOutputRow({std::nullopt, fields, false}, format, text);
    WriteText(out, text);
    return FlushOutput(out, messages, good ? kAllRowsGood : kRowFailed);
}

}  // namespace batch
