#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/information.h"
#include "engine/likelihood_ratio.h"

namespace {

using Shape = std::vector<std::size_t>;

struct DfCase {
    Shape shape;
    std::size_t df;
};

class DegreesOfFreedom : public testing::TestWithParam<DfCase> {};

TEST_P(DegreesOfFreedom, AreTheProductOfCategoriesLessOne)
{
    EXPECT_EQ(engine::TestNoInteraction(10.0, 0.1, GetParam().shape).df, GetParam().df);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DegreesOfFreedom,
                         testing::Values(DfCase{{2, 2}, 1}, DfCase{{2, 2, 2}, 1}, DfCase{{3, 4}, 6},
                                         DfCase{{3, 4, 2}, 6}, DfCase{{5, 5, 5}, 64},
                                         DfCase{{3, 3, 3, 3}, 16},
                                         DfCase{{2, 2, 2, 2, 2, 2, 2, 2}, 1}, DfCase{{4, 1, 3}, 0}),
                         [](const testing::TestParamInfo<DfCase>& info) {
                             return engine::ShapeText(info.param.shape);
                         });

struct TailCase {
    const char* name;
    double g2;
    Shape shape;
    double p;  // R: pchisq(g2, df, lower.tail = FALSE)
    friend void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }
};

class UpperTail : public testing::TestWithParam<TailCase> {};

TEST_P(UpperTail, IsRsChiSquareTail)
{
    const TailCase& c = GetParam();
    // G2 = 2 N ln 2 I: a total of g2 / (2 ln 2) and one bit give it back.
    const auto test = engine::TestNoInteraction(c.g2 / (2.0 * std::numbers::ln2), 1.0, c.shape);
    EXPECT_NEAR(test.g2, c.g2, 1e-12 * c.g2);
    EXPECT_NEAR(test.p, c.p, 1e-10 * c.p);
}

INSTANTIATE_TEST_SUITE_P(
    Values, UpperTail,
    testing::Values(
        TailCase{"FivePercentOneDf", 3.841458820694124, {2, 2, 2}, 4.9999999999999975e-02},
        TailCase{"FivePercentFourDf", 9.487729036781154, {3, 3}, 5.0000000000000072e-02},
        // Far in the tail, where 1 - cdf would be zero.
        TailCase{"FarTail", 1000.0, {2, 2}, 1.7958327848007259e-219},
        // The largest df there can be, 1024 x 1023.
        TailCase{"MostDfSmallG2", 1e-10, {1025, 1024}, 1.0},
        TailCase{"MostDfAtTheMean", 1047552.0, {1025, 1024}, 0.49981625479340358},
        TailCase{"MostDfBeyondTheMean", 1050000.0, {1025, 1024}, 0.045475916309982899}),
    [](const testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

TEST(TestNoInteraction, EdgesOfTheTail)
{
    // A divergence a hair below zero is no evidence; nor is any G2 when df is 0.
    EXPECT_EQ(engine::TestNoInteraction(100.0, -1e-18, Shape{2, 2, 2}).p, 1.0);
    EXPECT_EQ(engine::TestNoInteraction(100.0, 1e-17, Shape{3, 1}).p, 1.0);
    EXPECT_EQ(engine::TestNoInteraction(1e308, 1e10, Shape{2, 2}).p, 0.0);
}

struct LoglinCase {
    const char* name;
    engine::Table table;
    double g2;  // R's loglin(..., eps = 1e-12 * N)$lrt
    double p;   // pchisq(lrt, df, lower.tail = FALSE)
    friend void PrintTo(const LoglinCase& c, std::ostream* os) { *os << c.name; }
};

class Loglin : public testing::TestWithParam<LoglinCase> {};

TEST_P(Loglin, GivesG2AndP)
{
    const LoglinCase& c = GetParam();
    const auto information = engine::ComputeInformation(c.table);
    ASSERT_TRUE(information.i.has_value()) << information.fitError;
    const auto test = engine::TestNoInteraction(information.total, *information.i, c.table.shape);
    EXPECT_NEAR(test.g2, c.g2, 1e-6 * c.g2);
    EXPECT_NEAR(test.p, c.p, 1e-5 * c.p);
}

// Rscript -e 'loglin(matrix(c(12, 5, 7, 20), 2, 2, byrow = TRUE), list(1, 2))$lrt'; the 2x2x2
// tables by x <- aperm(array(cells, c(2, 2, 2)), 3:1) and loglin(x, list(c(1, 2), c(1, 3),
// c(2, 3)), eps = 1e-12 * sum(x), iter = 100000), printed with options(digits = 17).
INSTANTIATE_TEST_SUITE_P(
    Tables, Loglin,
    testing::Values(
        LoglinCase{"TwoByTwo", {{2, 2}, {12, 5, 7, 20}}, 8.675942619114128, 0.003224380363889748},
        // One dominant cell: the window's fit stops long before these.
        LoglinCase{"DominantCellA",
                   {{2, 2, 2}, {113, 10, 2, 5040, 3000000, 1010, 99, 2982}},
                   1.63826080609120872,
                   0.20056425955175194},
        LoglinCase{"DominantCellB",
                   {{2, 2, 2}, {23, 0, 8, 48, 50000, 3, 9, 887}},
                   0.00016802258084048767,
                   0.98965782873506813}),
    [](const testing::TestParamInfo<LoglinCase>& info) { return std::string(info.param.name); });

}  // namespace
