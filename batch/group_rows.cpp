#include "batch/group_rows.h"

#include "batch/decomposition.h"
#include "batch/number_text.h"
#include "batch/table_intervals.h"
#include "batch/table_layout.h"
#include "batch/table_measures.h"

namespace batch {
namespace {

// This text fills every --by column of the pooled row.
constexpr std::string_view kAllGroups = "(all)";

// One output row before the shares are known.
struct ComputedRow {
    std::vector<std::string> key;
    std::string shape;  // empty for a group whose rows have an error
    TableTexts texts;
    // The sum of the table's cells: the N that weights the group's share.
    double total = 0.0;
};

// The bootstrap of a group's table, when asked.
struct GroupIntervals {
    // The members are references, so a GroupIntervals must not outlive the settings and texts it
    // was built from.
    const std::optional<engine::BootstrapSettings>& bootstrap;
    std::uint64_t stream;
    const std::string& notCounts;
};

ComputedRow Computed(std::vector<std::string> key, const CountTable& counts,
                     const TextSettings& settings, const GroupIntervals& intervals)
{
    ComputedRow row{std::move(key), engine::ShapeText(counts.table.shape), {}, 0.0};
    row.texts = MeasureCounts(counts.table, counts.categoriesZeroAndOne, settings);
    if (intervals.bootstrap) {
        AddCountIntervals(counts, intervals.notCounts,
                          {*intervals.bootstrap, intervals.stream, settings.outputSeparator},
                          row.texts);
    }
    for (const double count : counts.table.cells) row.total += count;
    return row;
}

// A group's table as a message names it.
std::string GroupNamed(const std::vector<std::string>& key)
{
    // An empty key means there are no --by columns, so there is only the one table.
    return key.empty() ? "the table" : "group " + CommaJoined(key);
}

}  // namespace

std::string GroupHeader(const GroupFormat& format)
{
    std::vector<std::string_view> names(format.groupColumns.begin(), format.groupColumns.end());
    names.push_back("shape");
    AddMeasureColumns(format.test, format.bootstrap.has_value(), names);
    // Only the pooled layout has shares to show.
    if (!format.groupColumns.empty()) names.push_back("share");
    names.push_back("error");
    return HeaderRow(names, format.delimiter);
}

GroupRowsWritten AppendGroupRows(const GroupedCounts& counts, const GroupFormat& format,
                                 const NoteRow& note, std::string& out)
{
    // Counts come as numbers: only the output's separator and the test matter.
    const TextSettings settings{".", format.decimalSeparator, format.test};
    std::vector<ComputedRow> rows;
    std::size_t failedGroups = 0;
    for (std::size_t g = 0; g < counts.GroupCount(); ++g) {
        if (!counts.GroupError(g).empty()) {
            // A failed group keeps its key but gets an empty shape and no measures, only its
            // error.
            ComputedRow& failed = rows.emplace_back(ComputedRow{counts.GroupKey(g), "", {}, 0.0});
            failed.texts.error = counts.GroupError(g);
            ++failedGroups;
        } else {
            rows.push_back(Computed(counts.GroupKey(g), counts.GroupTable(g), settings,
                                    {format.bootstrap, g + 1, counts.GroupNotCounts(g)}));
        }
    }
    const bool pooled = !format.groupColumns.empty();
    std::optional<TShares> shares;
    if (pooled) {
        std::vector<std::string> all(format.groupColumns.size(), std::string(kAllGroups));
        // With any failed group there is no pooled table and no shares, so the share column stays
        // empty in every row.
        if (failedGroups > 0) {
            ComputedRow& none = rows.emplace_back(ComputedRow{std::move(all), "", {}, 0.0});
            none.texts.error = "No table of all groups: " + std::to_string(failedGroups) +
                               (failedGroups == 1 ? " group has an error in its rows."
                                                  : " groups have errors in their rows.");
        } else {
            rows.push_back(Computed(std::move(all), counts.PooledTable(), settings,
                                    {format.bootstrap, 0, counts.PooledNotCounts()}));
            std::vector<double> totals;
            std::vector<std::optional<double>> t;
            // The pooled row was just appended last, so this loop covers exactly the groups.
            for (std::size_t g = 0; g + 1 < rows.size(); ++g) {
                totals.push_back(rows[g].total);
                t.push_back(rows[g].texts.tMillibits);
            }
            shares = ShareOutT(totals, t, rows.back().texts.tMillibits);
            // The remainder becomes the pooled row's share, so shares->groups[k] lines up with
            // rows[k] for every row.
            shares->groups.push_back(shares->betweenGroups);
        }
    }

    GroupRowsWritten written{rows.size(), 0};
    const char delimiter = format.delimiter;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ComputedRow& row = rows[k];
        for (const std::string& text : row.key) {
            AppendField(text, delimiter, out);
            out += delimiter;
        }
        out += row.shape;
        AppendMeasures(row.texts, format.test, format.bootstrap.has_value(), delimiter, out);
        if (pooled) {
            out += delimiter;
            // Shares are absent when a group failed, and a group without T has none; either way
            // the cell stays empty.
            if (shares && shares->groups[k]) {
                out += HundredthsText(*shares->groups[k], format.decimalSeparator);
            }
        }
        out += delimiter;
        AppendField(row.texts.error, delimiter, out);
        out += '\n';
        const RowOutcome outcome = OutcomeOf(row.texts);
        if (!outcome.good) ++written.failedRows;
        if (outcome.differingI || !outcome.wholeEntries) {
            // Only the pooled row lies past the groups' count. A failure alone is not noted here,
            // because the error column already shows it.
            note(k < counts.GroupCount() ? GroupNamed(row.key) : "all groups", outcome);
        }
    }
    return written;
}

}  // namespace batch
