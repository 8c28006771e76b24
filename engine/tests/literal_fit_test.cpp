#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/fit.h"
#include "engine/margins.h"
#include "engine/table.h"

namespace {

using Shape = std::vector<std::size_t>;

// The fit as written down, without the engine's fused sweeps and its lazy check: each pass
// sums the table into the margin without dimension d, cell by cell, and scales every cell by
// observed / fitted of its margin cell, for d from the last to the first; then every kept
// margin is summed anew and compared with the observed one.
struct LiteralFit {
    std::vector<double> cells;
    long passes = 0;
    bool converged = false;
};

// The index of each cell in the margin without dimension d.
std::vector<std::size_t> MarginIndexes(const Shape& shape, std::size_t d)
{
    std::vector<std::size_t> indexes(engine::CellCount(shape));
    for (std::size_t cell = 0; cell < indexes.size(); ++cell) {
        std::size_t index = 0;
        std::size_t place = 1;
        for (std::size_t e = shape.size(), rest = cell; e-- > 0; rest /= shape[e]) {
            if (e == d) continue;
            index += place * (rest % shape[e]);
            place *= shape[e];
        }
        indexes[cell] = index;
    }
    return indexes;
}

// observed[d]: the margin without dimension d, in probabilities.
LiteralFit FitLiterally(const Shape& shape, const std::vector<std::vector<double>>& observed)
{
    const std::size_t n = shape.size();
    std::vector<std::vector<std::size_t>> indexes;
    for (std::size_t d = 0; d < n; ++d) indexes.push_back(MarginIndexes(shape, d));
    const auto sums = [&](std::size_t d, const std::vector<double>& cells) {
        std::vector<double> margin(observed[d].size(), 0.0);
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            margin[indexes[d][cell]] += cells[cell];
        }
        return margin;
    };

    LiteralFit fit;
    const std::size_t cells = engine::CellCount(shape);
    fit.cells.assign(cells, 1.0 / static_cast<double>(cells));
    while (!fit.converged && fit.passes < engine::kMaxPasses) {
        for (std::size_t d = n; d-- > 0;) {
            const auto& target = observed[d];
            const std::vector<double> fitted = sums(d, fit.cells);
            for (std::size_t cell = 0; cell < fit.cells.size(); ++cell) {
                const std::size_t m = indexes[d][cell];
                fit.cells[cell] *= fitted[m] > 0.0 ? target[m] / fitted[m] : 0.0;
            }
        }
        ++fit.passes;
        double deviation = 0.0;
        for (std::size_t d = 0; d < n; ++d) {
            const auto& target = observed[d];
            const std::vector<double> fitted = sums(d, fit.cells);
            for (std::size_t m = 0; m < fitted.size(); ++m) {
                deviation = std::max(deviation, std::fabs(fitted[m] - target[m]));
            }
        }
        fit.converged = deviation <= engine::kFitTolerance;
    }
    return fit;
}

bool SameBits(std::span<const double> a, const std::vector<double>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    });
}

struct Family {
    Shape shape;
    bool emptyCells;  // in every other table; they put most fits of 2^8 cells on the boundary
    friend void PrintTo(const Family& f, std::ostream* os) { *os << engine::ShapeText(f.shape); }
};

class LiteralFitOf : public testing::TestWithParam<Family> {};

// A dominant cell in every third table, so that fits of one pass and of hundreds are compared.
TEST_P(LiteralFitOf, MatchesTheEngineBitForBit)
{
    const Shape& shape = GetParam().shape;
    std::mt19937_64 random(engine::CellCount(shape));
    int compared = 0;
    for (int index = 0; index < 30 && !HasFailure(); ++index) {
        const int least = GetParam().emptyCells && index % 2 == 1 ? 0 : 1;
        std::vector<double> counts(engine::CellCount(shape));
        for (double& x : counts) x = std::uniform_int_distribution<int>(least, 20)(random);
        if (index % 3 == 0) counts[index % counts.size()] = 1e5;
        double total = 0.0;
        for (const double x : counts) total += x;
        const auto observed =
            engine::KeptShares(engine::SumEveryMargin(shape, counts), shape.size(), total);
        engine::NoInteractionFit fast(shape);
        fast.SetKept(observed);
        // A fit at the bound is costly written down; the ones that converge are compared.
        if (!fast.Run()) continue;
        ++compared;
        const LiteralFit slow = FitLiterally(shape, observed);
        EXPECT_TRUE(slow.converged) << index;
        EXPECT_EQ(fast.Passes(), slow.passes) << index;
        EXPECT_TRUE(SameBits(fast.Cells(), slow.cells)) << index;
    }
    EXPECT_GE(compared, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LiteralFitOf,
    testing::Values(Family{{2, 2}, true}, Family{{3, 5}, true}, Family{{2, 2, 2}, true},
                    Family{{3, 4, 5}, true}, Family{{4, 1, 3}, true}, Family{{2, 3, 2, 2}, true},
                    Family{{2, 2, 3, 2, 2}, true}, Family{{2, 2, 2, 2, 2, 2, 2, 2}, false}),
    [](const testing::TestParamInfo<Family>& info) { return engine::ShapeText(info.param.shape); });

}  // namespace
