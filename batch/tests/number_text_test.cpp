// The texts of N, G2 and p: the same on every platform, so that the page and the command agree.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "batch/number_text.h"

namespace {

std::vector<double> Values()
{
    std::vector<double> values = {0.0,
                                  1e6,
                                  1234567,
                                  0.0001,
                                  3009256,
                                  1e15,
                                  2.5e-7,
                                  36.5,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    // Every power of two over the range of double, from the smallest subnormal 2^-1074 up to
    // 2^1023.
    for (int power = -1074; power <= 1023; ++power) values.push_back(std::ldexp(1.0, power));
    // A fixed seed, so each run tests the same values.
    std::mt19937_64 random(20260101);
    for (int k = 0; k < 30000; ++k) {
        // Random bit patterns taken as doubles, with NaN and the infinities dropped and the sign
        // removed. Next to each is a value with two decimals between 0 and 999.99.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(std::fabs(value));
        values.push_back(static_cast<double>(random() % 100000) / 100.0);
    }
    return values;
}

// N reads back as itself with the fewest digits that do; G2 and p keep ten.
TEST(NumberText, ShortestReadsBackAndSignificantKeepsTenDigits)
{
    int wrong = 0;
    for (const double value : Values()) {
        const std::string shortest = batch::ShortestText(value, ".");
        // wrong counts every mismatch, but only the first ten are reported, so one broken
        // formatter cannot flood the log.
        if (std::strtod(shortest.c_str(), nullptr) != value && ++wrong <= 10) {
            ADD_FAILURE() << shortest << " does not read back";
        }
        char printed[64];
        // SignificantText must match printf's "%.10g" byte for byte.
        std::snprintf(printed, sizeof printed, "%.10g", value);
        if (batch::SignificantText(value, ".") != printed && ++wrong <= 10) {
            ADD_FAILURE() << printed << " written as " << batch::SignificantText(value, ".");
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberText, WritesCountsOutAndTheSeparatorGiven)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{1e6, "1000000"}, {3009256, "3009256"}, {16777219, "16777219"},
                 {36.5, "36,5"},   {2.5e-7, "2,5e-07"},  {0.1, "0,1"}};
    for (const auto& c : cases) EXPECT_EQ(batch::ShortestText(c.value, ","), c.text);
    EXPECT_EQ(batch::SignificantText(0.4916797254, ","), "0,4916797254");
}

}  // namespace
