#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/bootstrap.h"
#include "engine/table.h"

namespace batch {

// Which code computes a table's T, I and R.
enum class MeasuresCode { WindowRun, Engine };

// The window's Run computes a 2x2x2 table whose categories are 0 and 1 (the window's eight
// boxes), so that such a table gives the window's texts wherever it comes from; the engine
// computes every other table. Every front end asks here.
MeasuresCode CodeFor(std::span<const std::size_t> shape, bool categoriesZeroAndOne);

// The window's I beside the converged one, where the two differ.
struct DifferingI {
    std::string shown;          // the window's text
    double convergedMillibits;  // the fit run to convergence
};

// How the texts are read and written.
struct TextSettings {
    std::string_view entrySeparator = ".";   // the decimal separator of the entries
    std::string_view outputSeparator = ".";  // of the texts written
    bool test = false;                       // N, G2, df and p
};

// A table's output columns.
struct TableTexts {
    std::array<std::optional<std::string>, 3> results;  // T, I, R; empty where not computed
    std::array<std::string, 4> test;  // N, G2, df, p; empty without the test or its result
    // T_low, T_high, I_low, I_high, R_low, R_high; empty without the bootstrap or its result
    std::array<std::string, 6> intervals;
    std::string error;         // why a column is empty
    bool wholeEntries = true;  // false when the test ran on entries that are not counts
    std::optional<DifferingI> differingI;
    // T in millibits, unrounded, for a group's share of the pooled T: MeasureCounts gives it
    // whenever it gives T.
    std::optional<double> tMillibits;
};

// A binary table of 2^n entry texts in the order of their codes (00..0 to 11..1), read as a box
// reads its text.
TableTexts MeasureEntries(std::span<const std::string_view> entries, const TextSettings& settings);

// A table of counts, whose categories are 0 and 1 in that order when categoriesZeroAndOne.
TableTexts MeasureCounts(const engine::Table& counts, bool categoriesZeroAndOne,
                         const TextSettings& settings);

// T, I and R in millibits, unrounded, by the same rule, for resampling: empty when the table
// has no measures or its fit fails.
std::optional<engine::Estimates> MeasureNumbers(const engine::Table& counts,
                                                bool categoriesZeroAndOne);

}  // namespace batch
