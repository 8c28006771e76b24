/*
 * Adds bootstrap intervals to a row's texts. Entry tables and count tables are first checked to
 * hold counts. AddIntervals then refuses totals beyond 2^53, refits the table itself, and hands
 * its cells to engine::BootstrapIntervals with a statistic built from the same measure code. Each
 * refusal appends a sentence to texts.error and leaves the interval texts as they were. The row's
 * number from RowStream is passed as the stream of its resamples.
 */
#include "batch/table_intervals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <vector>

#include "batch/number_text.h"
#include "batch/table_layout.h"
#include "measures/entry.h"

namespace batch {
namespace {

// 2^53: beyond it a resampled count is no longer exact, in a double or in the sampler.
constexpr double kMaxResampledTotal = 9007199254740992.0;

constexpr int kFileStreamShift = 40;

void AddSentence(std::string& text, const std::string& sentence)
{
    // Sentences are separated by one space, so errors from the measures and from the bootstrap
    // read as one text.
    if (!text.empty()) text += ' ';
    text += sentence;
}

// A row whose own measures failed has nothing for an interval to surround.
bool HasMeasures(const TableTexts& texts)
{
    return std::all_of(texts.results.begin(), texts.results.end(),
                       [](const std::optional<std::string>& result) { return result.has_value(); });
}

// The resamples' measures by the code that computed the row's own; each resample fills the
// same table, so that none allocates.
engine::Statistic StatisticFor(const engine::Table& counts, bool categoriesZeroAndOne)
{
    // The lambda owns a copy of counts, whose cells each call overwrites (hence mutable); the copy
    // keeps the original table's shape.
    return [resample = counts, categoriesZeroAndOne](std::span<const double> cells) mutable {
        // The span must hold no more values than the table has cells, since the copy writes into
        // the existing cells.
        std::copy(cells.begin(), cells.end(), resample.cells.begin());
        return MeasureNumbers(resample, categoriesZeroAndOne);
    };
}

void AddIntervals(const engine::Table& counts, bool categoriesZeroAndOne,
                  const IntervalRequest& request, TableTexts& texts)
{
    const double total = std::accumulate(counts.cells.begin(), counts.cells.end(), 0.0);
    // For example, a total of 1e16 stops here, with N written using '.' whatever the output
    // separator is.
    if (total > kMaxResampledTotal) {
        AddSentence(texts.error, "No intervals: N (" + ShortestText(total, ".") +
                                     ") is beyond 2^53, the largest total resampled exactly.");
        return;
    }
    // The observed measures are computed again as numbers, since texts holds them only as rounded
    // text.
    const std::optional<engine::Estimates> observed = MeasureNumbers(counts, categoriesZeroAndOne);
    if (!observed) {
        AddSentence(texts.error, "No intervals: the table's own fit failed.");
        return;
    }
    const engine::BootstrapOutcome outcome = engine::BootstrapIntervals(
        counts.cells, *observed, StatisticFor(counts, categoriesZeroAndOne), request.bootstrap,
        request.stream);
    for (std::size_t m = 0; m < outcome.intervals.size(); ++m) {
        if (const auto& interval = outcome.intervals[m]) {
            texts.intervals[2 * m] = HundredthsText(interval->low, request.outputSeparator);
            texts.intervals[2 * m + 1] = HundredthsText(interval->high, request.outputSeparator);
        }
    }
    // An engine error may come together with some intervals already filled.
    if (!outcome.error.empty()) AddSentence(texts.error, outcome.error);
}

}  // namespace

std::uint64_t RowStream(std::size_t fileIndex, long line)
{
    return (static_cast<std::uint64_t>(fileIndex) << kFileStreamShift) +
           static_cast<std::uint64_t>(line);
}

void AddEntryIntervals(std::span<const std::string_view> entries, std::string_view entrySeparator,
                       const IntervalRequest& request, TableTexts& texts)
{
    if (!HasMeasures(texts)) return;
    // The entry count is taken as a power of two, so 8 entries give 3 dimensions.
    const auto dimensions = static_cast<std::size_t>(std::countr_zero(entries.size()));
    engine::Table table{std::vector<std::size_t>(dimensions, 2), {}};
    for (std::size_t cell = 0; cell < entries.size(); ++cell) {
        // For example, cell 5 of 3 dimensions has the code 101, which names it in errors.
        const std::string code = BinaryCellCode(cell, dimensions);
        // The measures have read every entry, so none fails here.
        const double count = measures::ReadCellEntryDouble(entries[cell], entrySeparator, code);
        // The first negative or fractional entry, in code order, stops the intervals.
        if (count < 0.0 || std::trunc(count) != count) {
            AddSentence(texts.error, "No intervals: the entry for " + code + " (" +
                                         measures::QuotedEntry(entries[cell]) + ") is " +
                                         (count < 0.0 ? "negative" : "not a whole number") +
                                         "; the bootstrap resamples counts.");
            return;
        }
        table.cells.push_back(count);
    }
    // Entry tables always use categories 0 and 1.
    AddIntervals(table, true, request, texts);
}

void AddCountIntervals(const CountTable& counts, const std::string& notCounts,
                       const IntervalRequest& request, TableTexts& texts)
{
    if (!HasMeasures(texts)) return;
    // A non-empty notCounts is the caller's reason why the counts are not whole, and it is passed
    // on as the error.
    if (!notCounts.empty()) {
        AddSentence(texts.error,
                    "No intervals: " + notCounts + "; the bootstrap resamples counts.");
        return;
    }
    AddIntervals(counts.table, counts.categoriesZeroAndOne, request, texts);
}

}  // namespace batch
