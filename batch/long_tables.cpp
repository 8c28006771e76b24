/*
 * Connects the files of long input to one GroupedCounts shared by all of them. Each file's header
 * fixes where the named columns lie, and its rows then go into the counts. The output format comes
 * from the first file, or from the settings alone when no file has started. StartFile must come
 * before the Add calls of its file.
 */
#include "batch/long_tables.h"

#include <string_view>
#include <utility>
#include <vector>

#include "batch/table_start.h"

namespace batch {

// The settings must carry longInput, which is dereferenced here.
LongTables::LongTables(const TableSettings& settings)
    : settings_(settings), counts_(*settings.longInput)
{
}

void LongTables::StartFile(char delimiter, const std::string& decimalSeparator,
                           const Record& header, std::string file)
{
    const LongInput& input = *settings_.longInput;
    const std::vector<std::string_view> names(header.fields.begin(), header.fields.end());
    columns_ = FindLongColumns(names, input);
    // Only the first file sets the output format; later files change only their own columns,
    // separator and name.
    if (!format_)
        format_ = GroupFormat{delimiter, input.groups, settings_.test, decimalSeparator,
                              settings_.bootstrap};
    // The separator is kept per file so that each file's counts are read with its own separator.
    separator_ = decimalSeparator;
    file_ = std::move(file);
}

GroupFormat LongTables::format() const
{
    if (format_) return *format_;
    // Before any file has started, for example on empty input, the format is built from what the
    // settings give before input.
    return GroupFormat{DelimiterBeforeInput(settings_), settings_.longInput->groups, settings_.test,
                       DecimalSeparatorBeforeInput(settings_), settings_.bootstrap};
}

std::string LongTables::Head() const
{
    return std::string(OutputStart(settings_)) + GroupHeader(format());
}

GroupRowsWritten LongTables::AppendRows(const NoteRow& note, std::string& out) const
{
    return AppendGroupRows(counts_, format(), note, out);
}

}  // namespace batch
