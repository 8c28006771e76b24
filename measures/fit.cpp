#include <cmath>
#include <string>

#include "measures/fit.h"
#include "measures/measures.h"

namespace measures {
namespace {

using Column = std::array<double, 8>;

// The rows (as indexes) of the four pairs of a phase, lower first. Each pair differs only in
// the dimension that the phase's margin sums over: C for A-B, B for A-C, A for B-C.
struct Pair {
    int i;
    int j;
};
using PhasePairs = std::array<Pair, 4>;
constexpr PhasePairs kPhaseAB = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}}};
constexpr PhasePairs kPhaseAC = {{{0, 2}, {1, 3}, {4, 6}, {5, 7}}};
constexpr PhasePairs kPhaseBC = {{{0, 4}, {1, 5}, {2, 6}, {3, 7}}};

constexpr double kTolerance = 0.000001;

// The observed margin of each pair never changes, so it is summed once per fit.
std::array<double, 4> ObservedSums(const Column& observed, const PhasePairs& pairs)
{
    std::array<double, 4> sums{};
    for (int k = 0; k < 4; ++k) sums[k] = observed[pairs[k].j] + observed[pairs[k].i];
    return sums;
}

// Two rows of a phase, computed together: one instruction forms both quotients, where the
// target has packed doubles (SSE2 on x86-64), and each is rounded as a lone division would be.
using Lanes = double __attribute__((vector_size(16)));

// One phase: scales each pair of previous estimates to its observed margin. A pair whose
// estimates add up to zero or less is left as it is. Two pairs at a time: their rows i in one
// Lanes, their rows j in another. The pairs are compile-time constants so that a pass compiles
// to straight-line code.
template <const PhasePairs& kPairs>
Column FitPhase(const Column& previous, const std::array<double, 4>& observedSums)
{
    Column estimate;
#pragma GCC unroll 2
    for (int k = 0; k < 4; k += 2) {
        const auto [i0, j0] = kPairs[k];
        const auto [i1, j1] = kPairs[k + 1];
        const Lanes rowsI = {previous[i0], previous[i1]};
        const Lanes rowsJ = {previous[j0], previous[j1]};
        const Lanes sums = {observedSums[k], observedSums[k + 1]};
        const Lanes divisor = rowsJ + rowsI;
        // Both quotients are formed in every lane; a skipped pair keeps its estimates.
        const auto update = divisor > 0.0;
        const Lanes newI = update ? (sums * rowsI) / divisor : rowsI;
        const Lanes newJ = update ? (sums * rowsJ) / divisor : rowsJ;
        estimate[i0] = newI[0];
        estimate[i1] = newI[1];
        estimate[j0] = newJ[0];
        estimate[j1] = newJ[1];
    }
    return estimate;
}

// The values tell a fault where no IEEE flags exist (WebAssembly): an overflow or a division
// by zero leaves an infinity, an invalid operation a NaN.
void ThrowIfNotFinite(double value, const char* where)
{
    if (!std::isfinite(value)) {
        throw RunError(ErrorKind::FloatingPoint,
                       std::string("Floating-point error (non-finite value) in ") + where + ".");
    }
}

}  // namespace

FitTable FitPairwiseModel(const ProbabilityTable& p)
{
    FitTable table;
    for (int row = 0; row < 8; ++row) table.observed[row] = p[row];
    table.estimate.fill(1.0 / 8.0);

    const auto sumsAB = ObservedSums(table.observed, kPhaseAB);
    const auto sumsAC = ObservedSums(table.observed, kPhaseAC);
    const auto sumsBC = ObservedSums(table.observed, kPhaseBC);

    // The pass works on locals, which stay in registers; the table gets the last pass.
    Column estimate = table.estimate;
    Column afterAC;
    long passes = 0;
    double change = 0.0;
    do {
        afterAC = FitPhase<kPhaseAC>(FitPhase<kPhaseAB>(estimate, sumsAB), sumsAC);
        estimate = FitPhase<kPhaseBC>(afterAC, sumsBC);
        // Only what the B-C phase changed counts.
        change = 0.0;
        for (int row = 0; row < 8; ++row) change += std::fabs(estimate[row] - afterAC[row]);
        ++passes;
    } while (change > kTolerance && passes < kMaxPasses);
    table.estimate = estimate;
    table.previous = afterAC;
    table.passes = passes;

    // No step of the fit can fault. An update scales the pair's observed sum, at most
    // 2 x FLT_MAX, by previous / divisor, whose magnitude stays below 2^54: a positive sum of
    // two doubles that cancel is at least half a unit in the last place of the larger. So no
    // estimate exceeds about 1.3e55, and no sum, product, quotient or difference of a pass comes
    // near DBL_MAX. The check holds the fit to that: an infinity or a NaN in any estimate would
    // leave the change of its pass, and of every later one, not finite.
    ThrowIfNotFinite(change, "the fit");
    if (change > kTolerance) {
        throw RunError(ErrorKind::NoConvergence,
                       "The fit did not converge in " + std::to_string(kMaxPasses) + " passes.");
    }
    return table;
}

double ComputeI(const FitTable& table)
{
    const double ln2 = std::log(2.0);
    double bits = 0.0;
    for (int row = 0; row < 8; ++row) {
        const double observed = table.observed[row];
        const double estimate = table.estimate[row];
        if (observed > 0.0 && estimate > 0.0) {
            const double l = std::log(observed / estimate);
            bits = bits + (l * observed) / ln2;
        }
    }
    // A fault at any step (observed / estimate beyond DBL_MAX, the logarithm of a quotient that
    // fell to zero, a term or the sum beyond DBL_MAX) makes a term or the sum infinite; every
    // later addition keeps the infinity or makes a NaN of it.
    ThrowIfNotFinite(bits, "the interaction information");
    return bits;
}

}  // namespace measures
