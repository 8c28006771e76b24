#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "batch/converged_test.h"
#include "measures/measures.h"
#include "measures/table_boxes.h"

namespace {

struct LoglinCase {
    std::array<std::string_view, 8> counts;  // cells 000 to 111
    double g2;                               // R's loglin at eps 1e-12 N, its lrt
    double p;                                // pchisq(g2, 1, lower.tail = FALSE)
};

class AgainstLoglin : public testing::TestWithParam<LoglinCase> {};

// Tables with one dominant cell, on which the window's fit stops while a margin is still
// counts away from the observed one: G2 from its I would be 17.25 and 38.4.
TEST_P(AgainstLoglin, GivesTheConvergedStatistic)
{
    const LoglinCase& c = GetParam();
    measures::TableBoxes boxes(c.counts);
    measures::RunFigures figures;
    measures::RunMeasures(boxes, ".", figures);

    const batch::ConvergedTest test =
        batch::TestWithConvergedFit(c.counts, ".", figures.interactionBits, ".");
    ASSERT_EQ(test.error, "");
    EXPECT_NEAR(std::stod(test.columns[1]), c.g2, 1e-6 * c.g2);
    EXPECT_EQ(test.columns[2], "1");
    EXPECT_NEAR(std::stod(test.columns[3]), c.p, 1e-6 * c.p);
}

INSTANTIATE_TEST_SUITE_P(
    DominantCell, AgainstLoglin,
    testing::Values(LoglinCase{{"113", "10", "2", "5040", "3000000", "1010", "99", "2982"},
                               1.63826080598327,
                               0.200564259566582},
                    LoglinCase{{"23", "0", "8", "48", "50000", "3", "9", "887"},
                               0.000168022586305371,
                               0.98965782856689}));

TEST(ConvergedTest, SaysWhenTheShownIIsNotTheConvergedOnesHundredth)
{
    const std::array<std::string_view, 8> counts = {"23", "0", "8", "48", "50000", "3", "9", "887"};
    const double windowBits = 0.54e-3;  // the window's I, 0.54 millibits
    const batch::ConvergedTest test = batch::TestWithConvergedFit(counts, ".", windowBits, ".");
    ASSERT_TRUE(test.differingMillibits.has_value());
    EXPECT_NEAR(*test.differingMillibits, 2.37755e-6, 1e-10);

    // The converged I of the entries 10 to 80 is 0.9475 millibits: 0.95 is its hundredth.
    const std::array<std::string_view, 8> tenTo80 = {"10", "20", "30", "40",
                                                     "50", "60", "70", "80"};
    EXPECT_FALSE(batch::TestWithConvergedFit(tenTo80, ".", 0.95e-3, ".").differingMillibits);
    EXPECT_TRUE(batch::TestWithConvergedFit(tenTo80, ".", 0.94e-3, ".").differingMillibits);
}

}  // namespace
