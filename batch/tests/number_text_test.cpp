// The texts of N, G2 and p against std::to_chars, whose texts they are: every power of two (where
// the doubles below lie closer than those above), the neighbours of powers of ten, whole
// numbers and random doubles of every size.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "batch/number_text.h"

namespace {

std::string ToChars(double value)
{
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ToCharsGeneral10(double value)
{
    char text[64];
    return std::string(
        text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10).ptr);
}

std::vector<double> Values()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e6,
                                  1234567,
                                  0.0001,
                                  3009256,
                                  1e15,
                                  2.5e-7,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    for (int power = -1074; power <= 1023; ++power) values.push_back(std::ldexp(1.0, power));
    for (int power = -300; power <= 300; ++power) {
        const double ten = std::pow(10.0, power);
        values.insert(values.end(), {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e308)});
    }
    std::mt19937_64 random(20260101);
    for (int k = 0; k < 30000; ++k) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
        values.push_back(static_cast<double>(random() >> (11 + k % 50)));
        values.push_back(static_cast<double>(random() % 100000) / 100.0);
    }
    return values;
}

TEST(NumberText, IsTheTextOfToChars)
{
    int wrong = 0;
    for (const double value : Values()) {
        const std::string expected = ToChars(value);
        if (batch::ShortestText(value, ".") != expected && ++wrong <= 10) {
            ADD_FAILURE() << expected << " written as " << batch::ShortestText(value, ".");
        }
        if (batch::SignificantText(value, ".") != ToCharsGeneral10(value) && ++wrong <= 10) {
            ADD_FAILURE() << ToCharsGeneral10(value) << " written as "
                          << batch::SignificantText(value, ".");
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberText, WritesTheDecimalSeparatorGiven)
{
    EXPECT_EQ(batch::ShortestText(2.5e-7, ","), "2,5e-07");
    EXPECT_EQ(batch::SignificantText(0.4916797254, ","), "0,4916797254");
}

}  // namespace
