#include "engine/fit.h"

#include <algorithm>
#include <cmath>

#include "engine/margins.h"

namespace engine {
namespace {

// A kept margin: the table summed over one dimension.
struct KeptMargin {
    Split split;  // the table around the dimension summed over
    const std::vector<double>* observed;
    std::vector<double> sums;  // the fitted table's, then the factors that adjust it
};

// Turns the fitted sums into the factors observed / fitted. A margin cell whose fitted sum is
// zero holds only zeros, which stay.
void MakeFactors(KeptMargin& margin)
{
    for (std::size_t m = 0; m < margin.sums.size(); ++m) {
        const double fitted = margin.sums[m];
        margin.sums[m] = fitted > 0.0 ? (*margin.observed)[m] / fitted : 0.0;
    }
}

// Scales every cell by the factor of its cell in the margin without dimension d, and in the
// same sweep sums the scaled cells into next, the margin without dimension d - 1. Around the
// two the table is [outer][categories of d - 1][categories of d][inner].
void AdjustAndSumNext(const KeptMargin& margin, KeptMargin& next, std::vector<double>& cells)
{
    const std::size_t outer = next.split.outer;
    const std::size_t first = next.split.categories;
    const std::size_t second = margin.split.categories;
    const std::size_t inner = margin.split.inner;
    // Each sum of next grows category by category of d - 1, as SumOver adds them.
    std::fill(next.sums.begin(), next.sums.end(), 0.0);
    double* cell = cells.data();
    for (std::size_t a = 0; a < outer; ++a) {
        double* sums = next.sums.data() + a * second * inner;
        for (std::size_t x = 0; x < first; ++x) {
            const double* factors = margin.sums.data() + (a * first + x) * inner;
            if (inner == 1) {
                for (std::size_t y = 0; y < second; ++y) {
                    *cell *= factors[0];
                    sums[y] += *cell++;
                }
                continue;
            }
            for (std::size_t y = 0; y < second; ++y) {
                double* row = sums + y * inner;
                for (std::size_t i = 0; i < inner; ++i) {
                    *cell *= factors[i];
                    row[i] += *cell++;
                }
            }
        }
    }
}

// Scales every cell by the factor of its cell in the margin without the first dimension.
void AdjustFirst(const KeptMargin& margin, std::vector<double>& cells)
{
    const std::size_t rest = margin.split.inner;
    for (std::size_t k = 0; k < margin.split.categories; ++k) {
        double* row = cells.data() + k * rest;
        for (std::size_t i = 0; i < rest; ++i) row[i] *= margin.sums[i];
    }
}

// Sums the fitted table into the margin; true when every sum is within the tolerance.
bool Fits(KeptMargin& margin, const std::vector<double>& cells)
{
    SumOver(margin.split, cells, margin.sums);
    double deviation = 0.0;
    for (std::size_t m = 0; m < margin.sums.size(); ++m) {
        deviation = std::max(deviation, std::fabs(margin.sums[m] - (*margin.observed)[m]));
    }
    return deviation <= kFitTolerance;
}

}  // namespace

Fit FitWithoutNWayInteraction(std::span<const std::size_t> shape,
                              const std::vector<std::vector<double>>& observedMargins)
{
    const std::size_t n = shape.size();
    const DimensionSet all = AllDimensions(n);
    // margins[d] keeps every dimension but d.
    std::vector<KeptMargin> margins;
    for (std::size_t d = 0; d < n; ++d) {
        const DimensionSet kept = all & ~(DimensionSet{1} << d);
        margins.push_back({SplitAt(shape, all, d), &observedMargins[kept],
                           std::vector<double>(observedMargins[kept].size())});
    }

    Fit fit;
    const std::size_t cells = observedMargins[all].size();
    fit.cells.assign(cells, 1.0 / static_cast<double>(cells));
    KeptMargin& last = margins[n - 1];
    SumOver(last.split, fit.cells, last.sums);
    while (!fit.converged && fit.passes < kMaxPasses) {
        // Without the last dimension first, ..., without the first last; each sweep sums the
        // margin that the next one adjusts.
        for (std::size_t d = n - 1; d > 0; --d) {
            MakeFactors(margins[d]);
            AdjustAndSumNext(margins[d], margins[d - 1], fit.cells);
        }
        MakeFactors(margins[0]);
        AdjustFirst(margins[0], fit.cells);
        ++fit.passes;
        // The table as the pass left it, margin by margin. The one without the last dimension,
        // adjusted longest ago, goes first: while it misses, the others need no sums. Its sums
        // serve the next pass.
        fit.converged = Fits(last, fit.cells);
        for (std::size_t d = n - 1; fit.converged && d-- > 0;) {
            fit.converged = Fits(margins[d], fit.cells);
        }
    }
    return fit;
}

}  // namespace engine
