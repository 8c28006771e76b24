#include "batch/compute_long_tables.h"

#include <unistd.h>

#include <optional>

#include "batch/command_io.h"
#include "batch/group_rows.h"
#include "batch/grouped_counts.h"
#include "batch/progress.h"
#include "batch/row_notes.h"

namespace batch {
namespace {

constexpr long kRowsBetweenProgress = 1 << 14;

}  // namespace

ExitStatus ComputeLongFiles(const std::vector<std::string>& names, const TableSettings& settings,
                            std::FILE* out, std::FILE* messages)
{
    const std::vector<std::string> inputs = names.empty() ? std::vector<std::string>{"-"} : names;
    const LongInput& input = *settings.longInput;
    GroupedCounts counts(input);
    // The first file with a header fixes the output's delimiter and decimal separator.
    std::optional<GroupFormat> format;
    long rowsRead = 0;
    // Shown while the rows are read, which is most of the work, and erased before any message.
    std::optional<Progress> progress(std::in_place, messages, ::isatty(::fileno(messages)) == 1);
    ExitStatus status = ReadEachFile(
        inputs, settings, messages,
        [&](std::size_t, const std::string& shownName, RecordReader& reader, Record& record) {
            const char delimiter = *reader.delimiter();
            const std::string separator = DecimalSeparatorOfFile(delimiter, settings);
            const std::vector<std::string_view> header(record.fields.begin(), record.fields.end());
            const LongColumns columns = FindLongColumns(header, input);
            if (!format)
                format = GroupFormat{delimiter, input.groups, settings.test, separator,
                                     settings.bootstrap};
            const std::string file = inputs.size() > 1 ? shownName : "";
            long rows = 0;
            while (reader.Next(record)) {
                counts.Add(record, columns, separator, file);
                ++rows;
                if (++rowsRead % kRowsBetweenProgress == 0) progress->Update(rowsRead);
            }
            return rows;
        });
    progress.reset();
    if (!format) {
        format = GroupFormat{DelimiterBeforeInput(settings), input.groups, settings.test,
                             DecimalSeparatorBeforeInput(settings), settings.bootstrap};
    }
    std::string text = settings.byteOrderMark ? "\xEF\xBB\xBF" : "";
    text += GroupHeader(*format);
    RowNotes notes(messages);
    const bool allGood = AppendGroupRows(
        counts, *format,
        [&notes](const std::string& where, const RowOutcome& outcome) {
            notes.Note(where, outcome);
        },
        text);
    if (!allGood) status = Worse(status, kRowFailed);
    WriteText(out, text);
    notes.Finish();
    return FlushOutput(out, messages, status);
}

}  // namespace batch
