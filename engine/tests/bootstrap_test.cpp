/*
 * Tests BootstrapIntervals, which resamples a table of counts, passes each resample to a statistic
 * and builds an interval for each of three measures. A recording statistic keeps a copy of every
 * table it is handed, so tests can compare the resamples of two runs and check their totals and
 * empty cells. Other statistics fail on chosen calls or tables, to show how failed fits are
 * counted, when BCa gives up for every measure or for one, and that settings are rejected with
 * std::invalid_argument.
 */
#include "engine/bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

using engine::BootstrapIntervals;
using engine::BootstrapOutcome;
using engine::BootstrapSettings;
using engine::Estimates;
using engine::IntervalKind;

// Eight cells summing to 360; resamples keep that total and BCa's leave-one-out tables have 359,
// which fullTablesOnly below uses to tell them apart.
const std::vector<double> kTenTo80 = {10, 20, 30, 40, 50, 60, 70, 80};

// Shares of cells 000 and 111 in millibits, and their sum: measures that vary between tables.
std::optional<Estimates> Shares(std::span<const double> counts)
{
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    // For kTenTo80, first = 1000 * 10 / 360 ≈ 27.78, last = 1000 * 80 / 360 ≈ 222.22, and their
    // sum ≈ 250.
    const double first = 1000.0 * counts.front() / total;
    const double last = 1000.0 * counts.back() / total;
    return Estimates{first, last, first + last};
}

// Every table the bootstrap hands to the statistic, in order.
struct Recorder {
    std::vector<std::vector<double>> tables;
    engine::Statistic statistic()
    {
        // The lambda captures this, so the Recorder must outlive every call; Bootstrap keeps it on
        // its stack until the run returns.
        return [this](std::span<const double> counts) {
            tables.emplace_back(counts.begin(), counts.end());
            return Shares(counts);
        };
    }
};

struct Recorded {
    std::vector<std::vector<double>> tables;
    BootstrapOutcome outcome;
};

// Passes the table's own shares as the observed values and returns a copy of every recorded table
// together with the outcome.
Recorded Bootstrap(const std::vector<double>& counts, BootstrapSettings settings,
                   std::uint64_t stream)
{
    Recorder recorder;
    BootstrapOutcome outcome =
        BootstrapIntervals(counts, *Shares(counts), recorder.statistic(), settings, stream);
    return {recorder.tables, outcome};
}

// Compares each present interval byte by byte rather than with ==, so two runs count as equal only
// when their bounds match bit for bit.
bool SameBits(const BootstrapOutcome& a, const BootstrapOutcome& b)
{
    for (int m = 0; m < 3; ++m) {
        if (a.intervals[m].has_value() != b.intervals[m].has_value()) return false;
        if (a.intervals[m] &&
            (std::memcmp(&*a.intervals[m], &*b.intervals[m], sizeof(engine::Interval)) != 0)) {
            return false;
        }
    }
    return a.error == b.error;
}

class BothKinds : public testing::TestWithParam<IntervalKind> {};

TEST_P(BothKinds, SameSeedAndStreamGiveTheSameBits)
{
    const BootstrapSettings settings{500, 0.95, 42, GetParam()};
    const Recorded first = Bootstrap(kTenTo80, settings, 3);
    const Recorded again = Bootstrap(kTenTo80, settings, 3);
    EXPECT_EQ(first.tables, again.tables);
    EXPECT_TRUE(SameBits(first.outcome, again.outcome));
    // Changing only the stream, and then only the third setting, must change the resamples.
    EXPECT_NE(Bootstrap(kTenTo80, settings, 4).tables, first.tables);
    EXPECT_NE(Bootstrap(kTenTo80, {500, 0.95, 43, GetParam()}, 3).tables, first.tables);
}

TEST_P(BothKinds, ResamplesHaveTheTableTotalAndItsEmptyCells)
{
    // The counts sum to 22 and cells 0, 3 and 6 are empty, so every resample must sum to 22 and
    // keep those cells at zero.
    const std::vector<double> counts = {0, 3, 1, 0, 12, 1, 0, 5};
    const Recorded run = Bootstrap(counts, {1000, 0.95, 1, GetParam()}, 0);
    // At least B tables, not exactly B: with BCa the jackknife tables are recorded too.
    ASSERT_GE(run.tables.size(), 1000u);
    // The B resamples come first; BCa's jackknife tables after them have one count fewer.
    for (std::size_t k = 0; k < 1000; ++k) {
        const std::vector<double>& table = run.tables[k];
        EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0.0), 22.0) << "resample " << k;
        for (std::size_t cell = 0; cell < counts.size(); ++cell) {
            if (counts[cell] == 0.0) {
                EXPECT_EQ(table[cell], 0.0) << "resample " << k;
            }
        }
    }
    EXPECT_TRUE(run.outcome.error.empty()) << run.outcome.error;
}

// A table with one non-empty cell has no spread: every resample is the table itself, and the
// interval is its one value at both ends, where BCa's bias correction would be infinite. A table
// of one count has no table without it (the statistic fails there), and needs none.
TEST_P(BothKinds, OneNonEmptyCellGivesThePointItself)
{
    // With a count of 1, removing that count leaves an all-zero table.
    for (const double count : {7.0, 1.0}) {
        const std::vector<double> counts = {0, 0, 0, 0, 0, 0, 0, count};
        const auto positiveTotal = [](std::span<const double> table) -> std::optional<Estimates> {
            // Fails only on a table whose last cell is empty, which happens only when the single
            // count of 1 is left out.
            if (table.back() == 0.0) return std::nullopt;
            return Shares(table);
        };
        const BootstrapOutcome outcome = BootstrapIntervals(counts, *Shares(counts), positiveTotal,
                                                            {200, 0.95, 1, GetParam()}, 0);
        EXPECT_TRUE(outcome.error.empty()) << outcome.error;
        const Estimates observed = *Shares(counts);
        for (int m = 0; m < 3; ++m) {
            ASSERT_TRUE(outcome.intervals[m]) << "measure " << m;
            // Exact equality: with no spread, both ends are the observed value itself, not an
            // approximation.
            EXPECT_EQ(outcome.intervals[m]->low, observed[m]);
            EXPECT_EQ(outcome.intervals[m]->high, observed[m]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BothKinds,
                         testing::Values(IntervalKind::Percentile, IntervalKind::Bca),
                         [](const testing::TestParamInfo<IntervalKind>& info) {
                             // Names the instantiations Bca and Percentile.
                             return info.param == IntervalKind::Bca ? "Bca" : "Percentile";
                         });

// The statistic fails on its first `failures` calls and otherwise gives the number of the call,
// so the resampled values that count are exactly failures, ..., B - 1.
engine::Statistic FailingFirst(long failures)
{
    // The counter lives inside the mutable lambda, so each value depends only on how many calls
    // came before, not on the table.
    return [failures, call = 0L](std::span<const double>) mutable -> std::optional<Estimates> {
        const long number = call++;
        if (number < failures) return std::nullopt;
        const double value = static_cast<double>(number);
        return Estimates{value, value, value};
    };
}

TEST(Bootstrap, FailedResamplesAreLeftOutUpToOnePercent)
{
    const BootstrapOutcome outcome =
        BootstrapIntervals(kTenTo80, {500, 500, 500}, FailingFirst(10), {1000}, 0);
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    // The surviving values are 10, 11, ..., 999: 990 of them, already sorted.
    std::vector<double> kept(990);
    std::iota(kept.begin(), kept.end(), 10.0);
    const engine::Interval expected = engine::PercentileInterval(kept, 0.95);
    ASSERT_TRUE(outcome.intervals[0]);
    EXPECT_EQ(outcome.intervals[0]->low, expected.low);
    EXPECT_EQ(outcome.intervals[0]->high, expected.high);
}

TEST(Bootstrap, MoreThanOnePercentFailedGivesNoIntervals)
{
    const BootstrapOutcome outcome =
        BootstrapIntervals(kTenTo80, {500, 500, 500}, FailingFirst(11), {1000}, 0);
    EXPECT_EQ(outcome.error, "11 of 1000 resamples gave no fit.");
    for (const auto& interval : outcome.intervals) EXPECT_FALSE(interval);
}

TEST(Bootstrap, BcaNeedsEveryLeaveOneOutTable)
{
    const auto fullTablesOnly = [](std::span<const double> counts) -> std::optional<Estimates> {
        // Resamples keep the total of 360 and pass; every leave-one-out table totals 359 and
        // fails, which leaves BCa without its jackknife.
        if (std::accumulate(counts.begin(), counts.end(), 0.0) < 360.0) return std::nullopt;
        return Shares(counts);
    };
    const BootstrapOutcome outcome = BootstrapIntervals(kTenTo80, *Shares(kTenTo80), fullTablesOnly,
                                                        {200, 0.95, 1, IntervalKind::Bca}, 0);
    EXPECT_EQ(outcome.error, "No BCa intervals: a table with one count fewer gave no fit.");
    for (const auto& interval : outcome.intervals) EXPECT_FALSE(interval);
}

// A measure whose resamples all lie on one side of its own value has no BCa interval; the
// others keep theirs.
TEST(Bootstrap, BcaFailsForOneMeasureAlone)
{
    Estimates observed = *Shares(kTenTo80);
    // Only measure 1 is moved, so measures 0 and 2 keep a usable observed value.
    observed[1] = 0.0;  // below every resampled share of cell 111
    const BootstrapOutcome outcome =
        BootstrapIntervals(kTenTo80, observed, Shares, {1000, 0.95, 1, IntervalKind::Bca}, 0);
    EXPECT_EQ(outcome.error,
              "No BCa interval for I: every resample lies at or above the table's own value.");
    EXPECT_TRUE(outcome.intervals[0]);
    EXPECT_FALSE(outcome.intervals[1]);
    EXPECT_TRUE(outcome.intervals[2]);
}

struct SettingsCase {
    const char* name;
    BootstrapSettings settings;
    bool valid;
};

class Settings : public testing::TestWithParam<SettingsCase> {};

TEST_P(Settings, AreCheckedBeforeAnyResample)
{
    const SettingsCase& c = GetParam();
    // SettingsError returns an empty string exactly for valid settings, and BootstrapIntervals
    // must throw for each case it rejects.
    EXPECT_EQ(engine::SettingsError(c.settings).empty(), c.valid);
    if (c.valid) {
        EXPECT_NO_THROW(BootstrapIntervals(kTenTo80, *Shares(kTenTo80), Shares, c.settings, 0));
    } else {
        EXPECT_THROW(BootstrapIntervals(kTenTo80, *Shares(kTenTo80), Shares, c.settings, 0),
                     std::invalid_argument);
    }
}

// The cases bound B below at 100 (99 and 0 fail) and above (1,000,001 fails), and require the
// confidence to lie strictly between 0 and 1 and not be NaN.
INSTANTIATE_TEST_SUITE_P(
    Limits, Settings,
    testing::Values(SettingsCase{"FewestResamples", {100}, true},
                    SettingsCase{"TooFewResamples", {99}, false},
                    SettingsCase{"NoResamples", {0}, false},
                    SettingsCase{"TooManyResamples", {1'000'001}, false},
                    SettingsCase{"ConfidenceNearOne", {100, 0.999}, true},
                    SettingsCase{"ConfidenceZero", {100, 0.0}, false},
                    SettingsCase{"ConfidenceOne", {100, 1.0}, false},
                    SettingsCase{"ConfidenceNotANumber", {100, std::nan("")}, false}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
