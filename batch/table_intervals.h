#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "batch/grouped_counts.h"
#include "batch/table_measures.h"
#include "engine/bootstrap.h"

namespace batch {

// The bootstrap of one output row. stream: the row's own number, so that its resamples do not
// depend on which thread computes it or on the rows before it.
struct IntervalRequest {
    const engine::BootstrapSettings& bootstrap;
    std::uint64_t stream;
    std::string_view outputSeparator;
};

// The stream of a wide row: its line, and its file's place among the files (from 0) above
// bit 40, so that the same line of two files draws different resamples.
std::uint64_t RowStream(std::size_t fileIndex, long line);

// Fills texts.intervals for a binary table of 2^n entry texts (in the order of their codes)
// whose measures texts holds, or adds to texts.error why they stay empty: an entry that is
// not a count, which the error names with its text, or too many resamples without a fit.
void AddEntryIntervals(std::span<const std::string_view> entries, std::string_view entrySeparator,
                       const IntervalRequest& request, TableTexts& texts);

// The same for a table of counts whose measures texts holds. notCounts: why the counts are not
// counts (the first count of the table's rows that is not a whole number), or empty.
void AddCountIntervals(const CountTable& counts, const std::string& notCounts,
                       const IntervalRequest& request, TableTexts& texts);

}  // namespace batch
