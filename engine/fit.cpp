#include "engine/fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/margins.h"
#include "engine/table.h"

namespace engine {
namespace {

// A kept margin: the table summed over one dimension.
struct KeptMargin {
    Split split;  // the table around the dimension summed over
    const std::vector<double>* observed;
    std::vector<double> sums;     // the fitted table's, then the factors that adjust it
    std::vector<double> product;  // of every factor so far
};

// Turns the fitted sums into the factors observed / fitted. A margin cell whose fitted sum is
// zero holds only zeros, which stay. The division runs for every cell, on a divisor that is
// never zero, so that the loop needs no branch.
void MakeFactors(KeptMargin& margin)
{
    for (std::size_t m = 0; m < margin.sums.size(); ++m) {
        const double fitted = margin.sums[m];
        const double factor = (*margin.observed)[m] / (fitted > 0.0 ? fitted : 1.0);
        margin.sums[m] = fitted > 0.0 ? factor : 0.0;
        margin.product[m] *= margin.sums[m];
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

// Scales every cell by the factor of its cell in the margin without the first dimension and,
// in the same sweep, sums the scaled cells into last, the margin without the last dimension.
void AdjustFirstAndSumLast(const KeptMargin& first, KeptMargin& last, std::vector<double>& cells)
{
    const std::size_t rest = first.split.inner;  // the cells of one category of the first
    const std::size_t run = last.split.categories;
    const double* factors = first.sums.data();
    for (std::size_t k = 0; k < first.split.categories; ++k) {
        double* block = cells.data() + k * rest;
        SumRuns(
            rest / run, run, [block, factors](std::size_t i) { return block[i] *= factors[i]; },
            last.sums.data() + k * (rest / run));
    }
}

// True when every fitted sum of the margin is within the tolerance of the observed one.
bool WithinTolerance(const KeptMargin& margin)
{
    double deviation = 0.0;
    for (std::size_t m = 0; m < margin.sums.size(); ++m) {
        deviation = std::max(deviation, std::fabs(margin.sums[m] - (*margin.observed)[m]));
    }
    return deviation <= kFitTolerance;
}

}  // namespace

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

Fit FitWithoutNWayInteraction(std::span<const std::size_t> shape,
                              const std::vector<std::vector<double>>& kept)
{
    const std::size_t n = shape.size();
    const DimensionSet all = AllDimensions(n);
    std::vector<KeptMargin> margins;
    for (std::size_t d = 0; d < n; ++d) {
        const std::size_t size = kept[d].size();
        margins.push_back({SplitAt(shape, all, d), &kept[d], std::vector<double>(size),
                           std::vector<double>(size, 1.0)});
    }

    Fit fit;
    const std::size_t cells = CellCount(shape);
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
        AdjustFirstAndSumLast(margins[0], last, fit.cells);
        ++fit.passes;
        // The table as the pass left it, margin by margin. The one without the last dimension,
        // adjusted longest ago, goes first: while it misses, the others need no sums. Its sums
        // serve the next pass.
        fit.converged = WithinTolerance(last);
        for (std::size_t d = n - 1; fit.converged && d-- > 0;) {
            SumOver(margins[d].split, fit.cells, margins[d].sums);
            fit.converged = WithinTolerance(margins[d]);
        }
    }
    for (KeptMargin& margin : margins) fit.factors.push_back(std::move(margin.product));
    return fit;
}

}  // namespace engine
