#include "engine/fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/table.h"
#include "engine/unroll.h"

namespace engine {
namespace {

// Every sweep below is inlined where it is called, and its loops are unrolled where the split
// is known to the compiler: a 2x2x2 pass then runs as straight-line code.

// Two doubles, operated on together: one instruction divides both, where the target has one.
using Pair = double __attribute__((vector_size(16)));

// Turns the fitted sums into the factors observed / fitted. A margin cell whose fitted sum is
// zero holds only zeros, which stay: its factor is zero, whatever the division gave. The
// division runs for every cell, so that the loop needs no branch and the test of the sum is
// not waited for; two cells at a time, into the buffers' padding where size is odd.
[[gnu::always_inline]] inline void MakeFactors(std::size_t size, const double* observed,
                                               double* sums, double* product)
{
    ENGINE_UNROLL_SMALL_COUNT
    for (std::size_t m = 0; m < size; m += 2) {
        Pair fitted, share, factors;
        std::memcpy(&fitted, sums + m, sizeof(Pair));
        std::memcpy(&share, observed + m, sizeof(Pair));
        std::memcpy(&factors, product + m, sizeof(Pair));
        const Pair kept = fitted > 0.0 ? share / fitted : Pair{};
        factors *= kept;
        std::memcpy(sums + m, &kept, sizeof(Pair));
        std::memcpy(product + m, &factors, sizeof(Pair));
    }
}

// Scales every cell by the factor of its cell in the margin without dimension d, and in the
// same sweep sums the scaled cells into nextSums, the margin without dimension d - 1. Around
// the two the table is [outer][categories of d - 1][categories of d][inner].
[[gnu::always_inline]] inline void AdjustAndSumNext(const Split& split, const Split& nextSplit,
                                                    const double* factors, double* nextSums,
                                                    double* cell)
{
    const std::size_t first = nextSplit.categories;
    const std::size_t second = split.categories;
    const std::size_t inner = split.inner;
    // Each sum of next grows category by category of d - 1, as SumOver adds them. It starts at
    // the cell of the first category, not at zero, which would add a step to the chain of
    // dependent operations that a pass is.
    const auto sweep = [&](double* sums, const double* rowFactors, auto add) {
        if (inner == 1) {
            ENGINE_UNROLL_SMALL_COUNT
            for (std::size_t y = 0; y < second; ++y) add(sums[y], *cell++ *= rowFactors[0]);
            return;
        }
        ENGINE_UNROLL_SMALL_COUNT
        for (std::size_t y = 0; y < second; ++y) {
            double* row = sums + y * inner;
            ENGINE_UNROLL_SMALL_COUNT
            for (std::size_t i = 0; i < inner; ++i) add(row[i], *cell++ *= rowFactors[i]);
        }
    };
    ENGINE_UNROLL_SMALL_COUNT
    for (std::size_t a = 0; a < nextSplit.outer; ++a) {
        double* sums = nextSums + a * second * inner;
        const double* rowFactors = factors + a * first * inner;
        sweep(sums, rowFactors, [](double& sum, double scaled) { sum = scaled; });
        ENGINE_UNROLL_SMALL_COUNT
        for (std::size_t x = 1; x < first; ++x) {
            sweep(sums, rowFactors + x * inner, [](double& sum, double scaled) { sum += scaled; });
        }
    }
}

// Scales every cell by the factor of its cell in the margin without the first dimension and,
// in the same sweep, sums the scaled cells into lastSums, the margin without the last
// dimension.
[[gnu::always_inline]] inline void AdjustFirstAndSumLast(const Split& firstSplit,
                                                         const Split& lastSplit,
                                                         const double* factors, double* lastSums,
                                                         double* cells)
{
    const std::size_t rest = firstSplit.inner;  // the cells of one category of the first
    const std::size_t run = lastSplit.categories;
    ENGINE_UNROLL_SMALL_COUNT
    for (std::size_t k = 0; k < firstSplit.categories; ++k) {
        double* block = cells + k * rest;
        SumRuns(
            rest / run, run, [block, factors](std::size_t i) { return block[i] *= factors[i]; },
            lastSums + k * (rest / run));
    }
}

// True when every fitted sum of the margin is within the tolerance of the observed one.
[[gnu::always_inline]] inline bool WithinTolerance(std::size_t size, const double* sums,
                                                   const double* observed)
{
    double deviation = 0.0;
    ENGINE_UNROLL_SMALL_COUNT
    for (std::size_t m = 0; m < size; ++m) {
        deviation = std::max(deviation, std::fabs(sums[m] - observed[m]));
    }
    return deviation <= kFitTolerance;
}

constexpr std::size_t MarginSize(const Split& split) { return split.outer * split.inner; }

// The passes of the fit on the values that `values` holds, from the uniform table; each kept
// margin has its observed shares, its sums and the product of its factors. Returns the passes
// run and whether the fit converged.
template <class Values>
[[gnu::always_inline]] inline std::pair<long, bool> RunPasses(Values& values)
{
    const std::size_t n = values.Dimensions();
    const std::span<double> cells = values.Cells();
    std::fill(cells.begin(), cells.end(), 1.0 / static_cast<double>(cells.size()));
    values.ForEachDimensionDown(
        [&](auto d) { std::fill_n(values.Product(d), MarginSize(values.SplitAt(d)), 1.0); });
    SumOver(values.SplitAt(n - 1), cells, {values.Sums(n - 1), MarginSize(values.SplitAt(n - 1))});
    long passes = 0;
    bool converged = false;
    while (!converged && passes < kMaxPasses) {
        // Without the last dimension first, ..., without the first last; each sweep sums the
        // margin that the next one adjusts.
        values.ForEachDimensionDown([&](auto d) {
            const Split& split = values.SplitAt(d);
            MakeFactors(MarginSize(split), values.Observed(d), values.Sums(d), values.Product(d));
            if (d > 0) {
                AdjustAndSumNext(split, values.SplitAt(d - 1), values.Sums(d), values.Sums(d - 1),
                                 cells.data());
            } else {
                AdjustFirstAndSumLast(split, values.SplitAt(n - 1), values.Sums(0),
                                      values.Sums(n - 1), cells.data());
            }
        });
        ++passes;
        // The table as the pass left it, margin by margin. The one without the last dimension,
        // adjusted longest ago, goes first: while it misses, the others need no sums. Its sums
        // serve the next pass.
        converged = true;
        values.ForEachDimensionDown([&](auto d) {
            if (!converged) return;
            const Split& split = values.SplitAt(d);
            if (d < n - 1) SumOver(split, cells, {values.Sums(d), MarginSize(split)});
            converged = WithinTolerance(MarginSize(split), values.Sums(d), values.Observed(d));
        });
    }
    return {passes, converged};
}

// A shape known only when the fit is made: the fit works on its own buffers.
template <class Margin>
struct AnyShape {
    std::span<const Split> splits;
    std::span<double> cells;
    std::span<Margin> margins;

    std::size_t Dimensions() const { return splits.size(); }
    const Split& SplitAt(std::size_t d) const { return splits[d]; }
    std::span<double> Cells() const { return cells; }
    const double* Observed(std::size_t d) const { return margins[d].observed.data(); }
    double* Sums(std::size_t d) const { return margins[d].sums.data(); }
    double* Product(std::size_t d) const { return margins[d].product.data(); }
    // f(d) for d = n - 1, ..., 0.
    template <class F>
    void ForEachDimensionDown(F&& f) const
    {
        for (std::size_t d = splits.size(); d-- > 0;) f(d);
    }
};

// 2x2x2, the shape of most tables by far, known to the compiler down to each dimension that a
// pass visits: the sweeps unroll, and the fit's values, copied here, stay in registers.
struct TwoByTwoByTwo {
    static constexpr std::array<std::size_t, 3> kShape = {2, 2, 2};
    static constexpr std::array<Split, 3> kSplits = {engine::SplitAt(kShape, AllDimensions(3), 0),
                                                     engine::SplitAt(kShape, AllDimensions(3), 1),
                                                     engine::SplitAt(kShape, AllDimensions(3), 2)};

    std::array<double, 8> cells;
    std::array<std::array<double, 4>, 3> observed, sums, product;

    static constexpr std::size_t Dimensions() { return kShape.size(); }
    static constexpr const Split& SplitAt(std::size_t d) { return kSplits[d]; }
    std::span<double> Cells() { return cells; }
    const double* Observed(std::size_t d) const { return observed[d].data(); }
    double* Sums(std::size_t d) { return sums[d].data(); }
    double* Product(std::size_t d) { return product[d].data(); }
    template <class F>
    static void ForEachDimensionDown(F&& f)
    {
        f(std::integral_constant<std::size_t, 2>{});
        f(std::integral_constant<std::size_t, 1>{});
        f(std::integral_constant<std::size_t, 0>{});
    }
};

}  // namespace

NoInteractionFit::NoInteractionFit(std::span<const std::size_t> shape)
    : shape_(shape.begin(), shape.end()), cells_(CellCount(shape))
{
    const DimensionSet all = AllDimensions(shape.size());
    for (std::size_t d = 0; d < shape.size(); ++d) {
        splits_.push_back(engine::SplitAt(shape, all, d));
        const std::size_t size = MarginSize(splits_.back());
        const std::size_t padded = size + size % 2;
        margins_.push_back({size, std::vector<double>(padded), std::vector<double>(padded),
                            std::vector<double>(padded)});
    }
}

void NoInteractionFit::SetKept(const std::vector<std::vector<double>>& kept)
{
    for (std::size_t d = 0; d < margins_.size(); ++d) {
        std::copy(kept[d].begin(), kept[d].end(), margins_[d].observed.begin());
    }
}

bool NoInteractionFit::Run()
{
    if (!std::equal(shape_.begin(), shape_.end(), TwoByTwoByTwo::kShape.begin(),
                    TwoByTwoByTwo::kShape.end())) {
        AnyShape<Margin> values{splits_, cells_, margins_};
        std::tie(passes_, converged_) = RunPasses(values);
        return converged_;
    }
    TwoByTwoByTwo values;
    for (std::size_t d = 0; d < 3; ++d) {
        std::copy(margins_[d].observed.begin(), margins_[d].observed.end(),
                  values.observed[d].begin());
    }
    std::tie(passes_, converged_) = RunPasses(values);
    std::copy(values.cells.begin(), values.cells.end(), cells_.begin());
    for (std::size_t d = 0; d < 3; ++d) {
        std::copy(values.product[d].begin(), values.product[d].end(), margins_[d].product.begin());
    }
    return converged_;
}

std::vector<std::vector<double>> KeptShares(const std::vector<std::vector<double>>& margins,
                                            std::size_t dimensions, double total)
{
    const DimensionSet all = AllDimensions(dimensions);
    std::vector<std::vector<double>> kept;
    for (std::size_t d = 0; d < dimensions; ++d) {
        kept.push_back(margins[all & ~(DimensionSet{1} << d)]);
        for (double& share : kept.back()) share /= total;
    }
    return kept;
}

}  // namespace engine
