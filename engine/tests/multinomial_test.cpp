#include "engine/multinomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

struct DrawCase {
    const char* name;
    std::vector<double> weights;
    long long total;
};

class MultinomialDraws : public testing::TestWithParam<DrawCase> {};

// Every table has the total, cells of weight zero are never written, and each cell's mean over
// many tables lies within five standard errors of total x its share of the weights.
TEST_P(MultinomialDraws, KeepTheTotalAndTheProportions)
{
    const DrawCase& c = GetParam();
    const engine::MultinomialSampler sampler(c.weights, c.total);
    engine::RandomGenerator generator = engine::SeededGenerator(3, 4);
    const double weightSum = std::accumulate(c.weights.begin(), c.weights.end(), 0.0);
    constexpr int kTables = 20'000;
    std::vector<double> table(c.weights.size(), -1.0);
    std::vector<double> sums(c.weights.size(), 0.0);
    for (int k = 0; k < kTables; ++k) {
        sampler.Draw(generator, table);
        double total = 0.0;
        for (std::size_t cell = 0; cell < table.size(); ++cell) {
            if (c.weights[cell] == 0.0) {
                ASSERT_EQ(table[cell], -1.0) << "cell " << cell;
                continue;
            }
            ASSERT_GE(table[cell], 0.0);
            total += table[cell];
            sums[cell] += table[cell];
        }
        ASSERT_EQ(total, static_cast<double>(c.total));
    }
    for (std::size_t cell = 0; cell < table.size(); ++cell) {
        if (c.weights[cell] == 0.0) continue;
        const double share = c.weights[cell] / weightSum;
        const double mean = static_cast<double>(c.total) * share;
        const double standardError =
            std::sqrt(static_cast<double>(c.total) * share * (1.0 - share) / kTables);
        EXPECT_NEAR(sums[cell] / kTables, mean, 5.0 * standardError + 1e-12) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MultinomialDraws,
    testing::Values(DrawCase{"TenTo80", {10, 20, 30, 40, 50, 60, 70, 80}, 360},
                    DrawCase{"WeightsAsProportions", {10, 20, 30, 40, 50, 60, 70, 80}, 10'000},
                    // Large and small expected counts take Boost's two algorithms.
                    DrawCase{"EmptyCellsSmallAndLarge", {1, 2, 0, 5, 1000, 30000, 0, 7}, 31'015},
                    DrawCase{"OneCell", {0, 0, 0, 5, 0, 0, 0, 0}, 5},
                    DrawCase{"EmptyLastCell", {3, 0, 4, 0, 0, 0, 0, 0}, 7}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

std::vector<double> FirstTables(std::uint64_t seed, std::uint64_t stream)
{
    const std::vector<double> counts = {10, 20, 30, 40, 50, 60, 70, 80};
    const engine::MultinomialSampler sampler(counts, 360);
    engine::RandomGenerator generator = engine::SeededGenerator(seed, stream);
    std::vector<double> tables;
    std::vector<double> table(8);
    for (int k = 0; k < 3; ++k) {
        sampler.Draw(generator, table);
        tables.insert(tables.end(), table.begin(), table.end());
    }
    return tables;
}

TEST(SeededGenerator, DrawsDependOnlyOnSeedAndStream)
{
    EXPECT_EQ(FirstTables(1, 7), FirstTables(1, 7));
    EXPECT_NE(FirstTables(1, 7), FirstTables(1, 8));
    EXPECT_NE(FirstTables(1, 7), FirstTables(2, 7));
    // The high halves take part too.
    EXPECT_NE(FirstTables(1, 7), FirstTables(1, 7 + (1ULL << 32)));
    EXPECT_NE(FirstTables(1, 7), FirstTables(1 + (1ULL << 32), 7));
}

// Published intervals are reproduced from the seed: any change of the generator, its seeding or
// the sampler would change them all, and must be a deliberate one. Pinned from this build.
TEST(SeededGenerator, FirstTablesOfSeedOneArePinned)
{
    const std::vector<double> pinned = {9, 22, 27, 37, 43, 65, 77, 80,  //
                                        7, 16, 37, 34, 46, 70, 66, 84,  //
                                        9, 24, 20, 38, 58, 60, 77, 74};
    EXPECT_EQ(FirstTables(1, 0), pinned);
}

}  // namespace
