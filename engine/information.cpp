#include "engine/information.h"

#include <cmath>

#include "engine/entropy.h"
#include "engine/margins.h"

namespace engine {
namespace {

std::span<const std::size_t> CheckedShape(std::span<const std::size_t> shape)
{
    if (std::string problem = ShapeProblem(shape); !problem.empty()) throw TableError(problem);
    return shape;
}

// N, the entries added in the table's order; throws TableError for entries without measures.
double CheckedTotal(std::span<const std::size_t> shape, std::span<const double> entries)
{
    const std::size_t cells = CellCount(shape);
    if (entries.size() != cells) {
        throw TableError("The table " + ShapeText(shape) + " needs " + std::to_string(cells) +
                         " entries; it has " + std::to_string(entries.size()) + ".");
    }
    double total = 0.0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const double x = entries[cell];
        if (!std::isfinite(x)) {
            throw TableError("Not a number: the entry for cell " + CellText(shape, cell) +
                             " is not a finite number.");
        }
        if (x < 0.0) {
            throw TableError("Negative entry: the entry for cell " + CellText(shape, cell) +
                             " is below zero; entries are counts or frequencies.");
        }
        total += x;
    }
    if (total == 0.0) throw TableError("Division by zero: the entries add up to zero.");
    if (!std::isfinite(total)) {
        throw TableError(
            "Overflow: the total of the entries is beyond the double-precision range.");
    }
    return total;
}

// I, the Kullback-Leibler divergence of the observed table from the fitted one, in bits, is
// sum p log2 p - sum p log2 q over the cells with p > 0. A fitted cell is u, the uniform
// table's, times one product of factors per kept margin; so the second sum runs over the kept
// margins' cells, weighted by their observed shares, and needs no logarithm per cell.
double InteractionFromMargins(double observedEntropy, const NoInteractionFit& fit)
{
    double crossBits = std::log2(1.0 / static_cast<double>(fit.Cells().size()));
    for (std::size_t d = 0; d < fit.Shape().size(); ++d) {
        const std::span<const double> kept = fit.Kept(d);
        const std::span<const double> factors = fit.Factors(d);
        for (std::size_t m = 0; m < kept.size(); ++m) {
            if (kept[m] > 0.0) crossBits += kept[m] * std::log2(factors[m]);
        }
    }
    return -observedEntropy - crossBits;
}

// I cell by cell: the sum of p log2(p / q). As in the window's I, a cell counts where both are
// positive: a fitted value of a cell with a positive share is zero only by underflow, on
// entries hundreds of orders of magnitude apart.
double InteractionFromCells(std::span<const double> entries, double total,
                            std::span<const double> fitted)
{
    double bits = 0.0;
    for (std::size_t cell = 0; cell < entries.size(); ++cell) {
        const double p = entries[cell] / total;
        const double q = fitted[cell];
        if (p > 0.0 && q > 0.0) bits += p * std::log2(p / q);
    }
    return bits;
}

// The margins' form adds terms of up to tens of bits that cancel down to I, which costs it
// digits: on tables of 8 to 8,000 cells it came within 2e-9 of the cells' sum wherever I was
// above this, and up to 1e-14 bits away below it. Below it the cells are summed one by one,
// at the cost of a logarithm per cell.
constexpr double kSmallInteractionBits = 1e-6;

// Runs the fit to the kept margins it holds and sets I, or why there is none, and the passes.
void FitAndDiverge(NoInteractionFit& fit, double observedEntropy, std::span<const double> entries,
                   Interaction& interaction)
{
    fit.Run();
    interaction.passes = fit.Passes();
    if (!fit.Converged()) {
        interaction.fitError =
            "The fit did not converge in " + std::to_string(kMaxPasses) + " passes.";
        return;
    }
    double i = InteractionFromMargins(observedEntropy, fit);
    // A product of factors beyond the double range leaves I not finite; the cells may not.
    if (!std::isfinite(i) || i < kSmallInteractionBits) {
        i = InteractionFromCells(entries, interaction.total, fit.Cells());
    }
    // A quotient beyond the double range leaves an infinity, which no message may hide.
    if (!std::isfinite(i)) {
        interaction.fitError =
            "Floating-point error (non-finite value) in the interaction information.";
        return;
    }
    interaction.i = i;
}

}  // namespace

Information ComputeInformation(const Table& table)
{
    Information information;
    information.total = CheckedTotal(CheckedShape(table.shape), table.cells);

    const std::size_t n = table.shape.size();
    const auto margins = SumEveryMargin(table.shape, table.cells);
    const auto entropies = EntropiesOfEveryMargin(margins, information.total);
    information.t = ComputeT(entropies);

    NoInteractionFit fit(table.shape);
    fit.SetKept(KeptShares(margins, n, information.total));
    FitAndDiverge(fit, entropies[AllDimensions(n)], table.cells, information);
    // T of the fitted table: its margins of fewer than n dimensions are the observed ones, and
    // its n-dimensional entropy exceeds the observed one by I.
    if (information.i) {
        information.r =
            n % 2 == 1 ? information.t + *information.i : information.t - *information.i;
    }
    return information;
}

InteractionOfShape::InteractionOfShape(std::span<const std::size_t> shape)
    : fit_(CheckedShape(shape))
{
}

Interaction InteractionOfShape::Compute(std::span<const double> cells)
{
    const std::span<const std::size_t> shape = fit_.Shape();
    Interaction interaction;
    interaction.total = CheckedTotal(shape, cells);
    // The kept margins as SumEveryMargin sums them, each from the table itself.
    const DimensionSet all = AllDimensions(shape.size());
    for (std::size_t d = 0; d < shape.size(); ++d) {
        const std::span<double> kept = fit_.Kept(d);
        SumOver(SplitAt(shape, all, d), cells, kept);
        for (double& share : kept) share /= interaction.total;
    }
    FitAndDiverge(fit_, EntropyBits(cells, interaction.total), cells, interaction);
    return interaction;
}

}  // namespace engine
