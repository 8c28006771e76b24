/*
 * Tests the interval helpers: the interpolated quantile of sorted values, the jackknife
 * acceleration from leave-one-out values weighted by counts, and BcaInterval, which returns either
 * an Interval or a string giving why there is none. Quantile cases fix the rank at (n + 1) *
 * alpha, with ranks outside 1..n giving the end values. BCa cases check that an interval lies
 * within the sorted values, and that each degenerate case yields its own message.
 */
#include "engine/intervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

using engine::BcaInterval;
using engine::Interval;
using engine::JackknifeAcceleration;
using engine::NormalInterpolatedQuantile;

// 1, 2, ..., n: the k-th order statistic is k.
std::vector<double> OneTo(int n)
{
    // The cast turns n into a size; a negative n would wrap to a huge size.
    std::vector<double> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1.0);
    return values;
}

struct QuantileCase {
    const char* name;
    int n;
    double alpha;
    double low;  // the quantile lies in [low, high]
    double high;
};

class Quantile : public testing::TestWithParam<QuantileCase> {};

TEST_P(Quantile, IsTheOrderStatisticOfRankNPlusOneTimesAlpha)
{
    const QuantileCase& c = GetParam();
    // For n = 999 and alpha = 0.025, (999 + 1) * 0.025 = 25 exactly, so the result is the 25th
    // value, 25.
    const double quantile = NormalInterpolatedQuantile(OneTo(c.n), c.alpha);
    EXPECT_GE(quantile, c.low);
    EXPECT_LE(quantile, c.high);
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, Quantile,
    testing::Values(QuantileCase{"WholeRank", 999, 0.025, 25.0, 25.0},
                    QuantileCase{"WholeUpperRank", 999, 0.975, 975.0, 975.0},
                    // 1001 x 0.025 = 25.025: between the 25th and the 26th, near the 25th.
                    QuantileCase{"BetweenNeighbours", 1000, 0.025, 25.0, 25.1},
                    QuantileCase{"BetweenUpperNeighbours", 1000, 0.975, 975.9, 976.0},
                    QuantileCase{"BelowTheFirst", 100, 0.005, 1.0, 1.0},
                    QuantileCase{"AboveTheLast", 100, 0.995, 100.0, 100.0},
                    QuantileCase{"AlphaOne", 100, 1.0, 100.0, 100.0}),
    [](const testing::TestParamInfo<QuantileCase>& info) { return info.param.name; });

TEST(Acceleration, WeightsCountEachCellOnce)
{
    // A cell of count 2 is two observations with the same leave-one-out value.
    const std::vector<double> together = {0.3, -0.1, 0.05};
    const std::vector<double> apart = {0.3, -0.1, -0.1, 0.05};
    // Weights {1, 2, 1} on three values must match four unit weights with the middle value
    // repeated.
    const double weighted = JackknifeAcceleration(0.0, together, std::vector<double>{1, 2, 1});
    const double single = JackknifeAcceleration(0.0, apart, std::vector<double>{1, 1, 1, 1});
    EXPECT_NEAR(weighted, single, 1e-15);
    EXPECT_NE(weighted, 0.0);
}

TEST(Acceleration, IsZeroForSymmetricInfluenceAndChangesSignWithIt)
{
    const std::vector<double> counts = {2, 1, 2};
    // Around 1.0 the influences are -0.5 (twice), 0 and +0.5 (twice), so their third moment
    // cancels to zero.
    EXPECT_EQ(JackknifeAcceleration(1.0, std::vector<double>{0.5, 1.0, 1.5}, counts), 0.0);
    // Leaving out a count that lowers the value a lot: a long right tail of influence.
    const double skewed = JackknifeAcceleration(1.0, std::vector<double>{0.5, 1.25, 1.25}, counts);
    const double mirrored =
        JackknifeAcceleration(1.0, std::vector<double>{1.5, 0.75, 0.75}, counts);
    EXPECT_GT(skewed, 0.0);
    // Reflecting every value about 1.0 must flip the sign exactly, not just approximately.
    EXPECT_EQ(mirrored, -skewed);
}

TEST(Acceleration, IsNotFiniteWithoutInfluence)
{
    // Both leave-one-out values equal the full value, so there is no spread to scale by and the
    // result is not finite.
    EXPECT_FALSE(std::isfinite(
        JackknifeAcceleration(2.0, std::vector<double>{2.0, 2.0}, std::vector<double>{3, 4})));
}

struct BcaCase {
    const char* name;
    std::vector<double> sorted;
    double observed;
    double acceleration;
    const char* error;  // nullptr when there is an interval
};

class Bca : public testing::TestWithParam<BcaCase> {};

TEST_P(Bca, GivesAnIntervalOrSaysWhyNot)
{
    const BcaCase& c = GetParam();
    // Every case uses 95 percent confidence.
    const auto result = BcaInterval(c.sorted, c.observed, c.acceleration, 0.95);
    if (c.error) {
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_EQ(std::get<std::string>(result), c.error);
    } else {
        ASSERT_TRUE(std::holds_alternative<Interval>(result));
        const Interval interval = std::get<Interval>(result);
        EXPECT_LE(c.sorted.front(), interval.low);
        EXPECT_LE(interval.low, interval.high);
        EXPECT_LE(interval.high, c.sorted.back());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bca,
    testing::Values(
        BcaCase{"Centred", OneTo(1000), 500.5, 0.0, nullptr},
        BcaCase{"Accelerated", OneTo(1000), 500.5, 0.1, nullptr},
        BcaCase{"OwnValueAtTheSmallest", OneTo(1000), 1.0, 0.0,
                "every resample lies at or above the table's own value"},
        BcaCase{"OwnValueAboveAll", OneTo(1000), 1000.5, 0.0,
                "every resample lies below the table's own value"},
        BcaCase{"NoAcceleration", OneTo(1000), 500.5, std::nan(""),
                "the jackknife gives no acceleration"},
        // Without spread the bias correction is infinite, and no acceleration is needed.
        BcaCase{"NoSpread", std::vector<double>(300, 4.5), 4.5, std::nan(""), nullptr}),
    [](const testing::TestParamInfo<BcaCase>& info) { return info.param.name; });

TEST(Bca, WithoutBiasOrAccelerationIsThePercentileInterval)
{
    // Half the values lie below the own value: the bias correction is qnorm(0.5) = 0.
    const std::vector<double> sorted = OneTo(1000);
    // std::get throws if BcaInterval returns a message instead of an interval.
    const auto bca = std::get<Interval>(BcaInterval(sorted, 500.5, 0.0, 0.9));
    const Interval percentile = engine::PercentileInterval(sorted, 0.9);
    EXPECT_NEAR(bca.low, percentile.low, 1e-9);
    EXPECT_NEAR(bca.high, percentile.high, 1e-9);
}

}  // namespace
