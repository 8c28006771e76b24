/*
 * Shared helpers for the command's input and output: combining exit statuses, writing and flushing
 * standard output, and reading the input files one after another. ReadEachFile opens each name,
 * decodes its bytes to UTF-8, reads the first record and hands the reader to the caller's
 * callback. A file without rows, or one that raises an InputError, becomes a message and a status,
 * and reading goes on with the next file.
 */
#include "batch/command_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "batch/input_file.h"
#include "batch/table_layout.h"
#include "batch/text_decoding.h"

namespace batch {

// Relies on the statuses being ordered so that the numerically larger one is the worse.
ExitStatus Worse(ExitStatus a, ExitStatus b) { return std::max(a, b); }

void WriteText(std::FILE* out, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

ExitStatus FlushOutput(std::FILE* out, std::FILE* messages, ExitStatus status)
{
    // ferror also catches an error left by an earlier fwrite whose result was never checked, so a
    // failed write anywhere in the run surfaces here.
    if (std::fflush(out) == 0 && !std::ferror(out)) return status;
    Report(messages, "standard output", std::strerror(errno));
    return kUsageOrInputError;
}

std::string ShownName(const std::string& name) { return name == "-" ? "standard input" : name; }

ExitStatus ReadEachFile(const std::vector<std::string>& inputs, const TableSettings& settings,
                        std::FILE* messages, const ReadFile& readFile)
{
    ExitStatus status = kAllRowsGood;
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const std::string& name = inputs[index];
        const std::string shownName = ShownName(name);
        try {
            const InputFile file(name);
            RecordReader reader(DecodedAsUtf8(file.Bytes()),
                                {settings.delimiter, settings.skipLines});
            Record record;
            // When the first Next fails, readFile is never called and the file counts as having
            // zero rows.
            const long rows = reader.Next(record) ? readFile(index, shownName, reader, record) : 0;
            if (rows == 0) {
                Report(messages, shownName, "no rows to compute");
                status = Worse(status, kRowFailed);
            }
        } catch (const InputError& error) {
            Report(messages, shownName, error.what());
            // Sets the input-error status directly instead of going through Worse; the remaining
            // files are still read.
            status = kUsageOrInputError;
        }
    }
    return status;
}

}  // namespace batch
