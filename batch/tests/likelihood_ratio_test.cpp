#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "batch/likelihood_ratio.h"

namespace {

struct QuantileCase {
    double g2;
    double p;  // the upper tail of chi-square with one degree of freedom at g2
};

class ChiSquareQuantiles : public testing::TestWithParam<QuantileCase> {};

// The divergence that gives the statistic for one count: N = 1, I = G2 / (2 ln 2) bits.
TEST_P(ChiSquareQuantiles, GiveTheirUpperTail)
{
    const QuantileCase& c = GetParam();
    const batch::LikelihoodRatio ratio =
        batch::TestInteraction(1.0, c.g2 / (2.0 * std::numbers::ln2));
    EXPECT_NEAR(ratio.g2, c.g2, 1e-12 * c.g2);
    EXPECT_NEAR(ratio.p, c.p, 1e-12);
}

// The 95th, 99th and 99.9th percentiles, the median, and no divergence at all.
INSTANTIATE_TEST_SUITE_P(Tables, ChiSquareQuantiles,
                         testing::Values(QuantileCase{3.841458820694124, 0.05},
                                         QuantileCase{6.634896601021213, 0.01},
                                         QuantileCase{10.827566170662729, 0.001},
                                         QuantileCase{0.4549364231195728, 0.5},
                                         QuantileCase{0.0, 1.0}));

TEST(TestInteraction, ScalesOneBitByTwiceTheCountTimesLnTwo)
{
    EXPECT_DOUBLE_EQ(batch::TestInteraction(12.0, 1.0).g2, 24.0 * std::log(2.0));
}

TEST(TestInteraction, TakesADivergenceJustBelowZeroAsNone)
{
    const batch::LikelihoodRatio ratio = batch::TestInteraction(100.0, -1e-17);
    EXPECT_LT(ratio.g2, 0.0);
    EXPECT_EQ(ratio.p, 1.0);
}

}  // namespace
