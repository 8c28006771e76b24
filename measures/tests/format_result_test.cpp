/*
 * Checks RoundToHundredths and FormatResult. Rounding must send exact halfway values to the even
 * hundredth. Formatting must write at most 15 significant digits positionally, never with an
 * exponent, and drop trailing zeros and a bare separator. It must show -0 as 0 and put the given
 * separator string where the point goes. A seeded random test builds its own expected text from
 * printf's %.14e output and compares 300000 values near whole hundredths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "measures/measures.h"
#include "measures/rounding.h"

namespace {

struct RoundCase {
    double value;
    double rounded;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value; }
};

class RoundToHundredthsTable : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToHundredthsTable, RoundsHalfwayToEven)
{
    EXPECT_EQ(measures::RoundToHundredths(GetParam().value), GetParam().rounded);
}

// 0.125, 0.375 and 2.5 are exact in binary, so they are true halfway cases: 0.125 goes down to the
// even 0.12 and 0.375 up to 0.38. EXPECT_EQ counts -0.0 equal to 0.0, so the -0.004 case accepts
// either zero.
INSTANTIATE_TEST_SUITE_P(Values, RoundToHundredthsTable,
                         testing::Values(RoundCase{0.125, 0.12}, RoundCase{-0.125, -0.12},
                                         RoundCase{0.375, 0.38}, RoundCase{2.5, 2.5},
                                         RoundCase{-1.2249, -1.22}, RoundCase{0.9551, 0.96},
                                         RoundCase{12.0, 12.0}, RoundCase{1e20, 1e20},
                                         RoundCase{-0.004, 0.0}));

struct FormatCase {
    double value;
    std::string_view separator;
    std::string text;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.text; }
};

class FormatResultTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTable, WritesFifteenDigitsPositionally)
{
    EXPECT_EQ(measures::FormatResult(GetParam().value, GetParam().separator), GetParam().text);
}

// The last literal is split after \xAB because a hex escape would otherwise swallow the 5 as
// another hex digit; that separator is two bytes, so FormatResult must insert a string, not a
// single character.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatResultTable,
    testing::Values(FormatCase{0.0, ".", "0"}, FormatCase{-0.0, ".", "0"},
                    FormatCase{12.0, ".", "12"}, FormatCase{12.5, ".", "12.5"},
                    FormatCase{-1.22, ".", "-1.22"}, FormatCase{0.25, ".", "0.25"},
                    FormatCase{1000.0, ".", "1000"}, FormatCase{-1000.0, ".", "-1000"},
                    // 0.1 + 0.2 is not the double nearest 0.3; 15 digits hide it.
                    FormatCase{0.1 + 0.2, ".", "0.3"},
                    FormatCase{0.123456789012345678, ".", "0.123456789012346"},
                    FormatCase{1.5e-7, ".", "0.00000015"},
                    FormatCase{123456789012345678.0, ".", "123456789012346000"},
                    FormatCase{1e15, ".", "1000000000000000"},
                    FormatCase{9.999999999999999, ".", "10"}, FormatCase{-1.22, ",", "-1,22"},
                    FormatCase{2.5, "\xD9\xAB",
                               "2\xD9\xAB"
                               "5"}));

// Whole hundredths of every magnitude a result can have, and doubles a few units in the last
// place beside them, against glibc's exact conversion at 15 significant digits.
TEST(FormatResult, AgreesWithAnExactConversionNearWholeHundredths)
{
    std::mt19937_64 random(20261212);
    for (int n = 0; n < 300'000; ++n) {
        const int digits = static_cast<int>(random() % 18);
        // k is a whole number below 10^digits, with digits from 0 to 17: the top 53 bits of a draw
        // scaled by 2^-53 give a double in [0, 1).
        const double k = std::floor(std::ldexp(static_cast<double>(random() >> 11), -53) *
                                    std::pow(10.0, digits));
        double value = (random() % 2 ? -k : k) / 100.0;
        // Zero to four nextafter steps move the value a few units in the last place up or down.
        for (int step = static_cast<int>(random() % 5); step > 0; --step) {
            value = std::nextafter(value, random() % 2 ? 1e300 : -1e300);
        }
        if (value == 0.0) continue;

        // The 15 digits in positional form: d.dddddddddddddd times 10^exponent.
        char scientific[32];
        // %.14e writes one digit, the point, 14 digits, 'e' and a signed exponent, so the exponent
        // starts at index 17; 1.5e-7 gives 1.50000000000000e-07, exponent -7, and the first branch
        // builds 0.000000150000000000000, trimmed to 0.00000015.
        std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
        std::string digits15{scientific[0]};
        digits15.append(scientific + 2, 14);
        const int exponent = std::atoi(scientific + 17);
        std::string expected;
        if (exponent < 0) {
            expected = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits15;
        } else if (exponent < 14) {
            expected = digits15.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                       digits15.substr(static_cast<std::size_t>(exponent) + 1);
        } else {
            // From exponent 14 up all fifteen digits are whole and are padded with exponent - 14
            // zeros, e.g. three for 1.23456789012346e17.
            expected = digits15 + std::string(static_cast<std::size_t>(exponent) - 14, '0');
        }
        // Zeros are trimmed only after a point, so the trailing zeros of a whole number stay.
        if (expected.find('.') != std::string::npos) {
            expected.erase(expected.find_last_not_of('0') + 1);
            if (expected.back() == '.') expected.pop_back();
        }
        if (value < 0.0) expected.insert(0, "-");
        ASSERT_EQ(measures::FormatResult(value, "."), expected) << scientific;
    }
}

}  // namespace
