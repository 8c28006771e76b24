#include "batch/table_statistic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "measures/measures.h"
#include "measures/rounding.h"
#include "measures/table_boxes.h"

namespace {

using Counts = std::array<double, 8>;

class SameAsTheRun : public testing::TestWithParam<Counts> {};

// The window's Run on the same counts typed as texts shows T and I rounded from these very
// numbers; R is their unrounded sum.
TEST_P(SameAsTheRun, ShowsTheRunsTexts)
{
    const Counts& counts = GetParam();
    std::array<std::string, 8> texts;
    std::array<std::string_view, 8> entries;
    for (int cell = 0; cell < 8; ++cell) {
        char text[32];
        // Seventeen significant digits are enough to read any double back to the same value, so
        // the Run parses exactly these counts.
        std::snprintf(text, sizeof text, "%.17g", counts[cell]);
        texts[cell] = text;
        entries[cell] = texts[cell];
    }
    // The boxes read views into texts, which stay alive until the end of the test.
    measures::TableBoxes boxes(entries);
    measures::RunMeasures(boxes);

    const std::optional<engine::Estimates> estimates = batch::TableStatistic(counts);
    ASSERT_TRUE(estimates);
    const auto [t, i, r] = *estimates;
    EXPECT_EQ(measures::FormatResult(measures::RoundToHundredths(t), "."), boxes.Results()[0]);
    EXPECT_EQ(measures::FormatResult(measures::RoundToHundredths(i), "."), boxes.Results()[1]);
    EXPECT_EQ(r, t + i);
}

INSTANTIATE_TEST_SUITE_P(Tables, SameAsTheRun,
                         testing::Values(Counts{10, 20, 30, 40, 50, 60, 70, 80},
                                         Counts{25, 17, 12, 30, 9, 14, 22, 41},
                                         Counts{3, 0, 0, 3, 0, 3, 3, 0},
                                         Counts{0, 0, 0, 0, 0, 0, 0, 9},
                                         // Beyond 2^24 the counts round as the Run reads them.
                                         Counts{1, 1, 16777216, 3, 0, 0, 0, 16777217}));

TEST(TableStatistic, GivesExactMeasuresOfExactTables)
{
    EXPECT_EQ(batch::TableStatistic(Counts{1, 0, 0, 0, 0, 0, 0, 1}),
              (engine::Estimates{1000.0, 0.0, 1000.0}));
    EXPECT_EQ(batch::TableStatistic(Counts{2, 0, 0, 2, 0, 2, 2, 0}),
              (engine::Estimates{-1000.0, 1000.0, 0.0}));
}

TEST(TableStatistic, IsEmptyWhenTheRunFails)
{
    EXPECT_FALSE(batch::TableStatistic(Counts{}));
    EXPECT_FALSE(batch::TableStatistic(Counts{1e39, 1, 1, 1, 1, 1, 1, 1}));
}

}  // namespace
