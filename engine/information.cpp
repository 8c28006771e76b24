#include "engine/information.h"

#include <cmath>

#include "engine/entropy.h"
#include "engine/fit.h"
#include "engine/margins.h"

namespace engine {
namespace {

// N, the entries added in the table's order; throws TableError for a table without measures.
double CheckedTotal(const Table& table)
{
    if (std::string problem = ShapeProblem(table.shape); !problem.empty()) {
        throw TableError(problem);
    }
    const std::size_t cells = CellCount(table.shape);
    if (table.cells.size() != cells) {
        throw TableError("The table " + ShapeText(table.shape) + " needs " + std::to_string(cells) +
                         " entries; it has " + std::to_string(table.cells.size()) + ".");
    }
    double total = 0.0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const double x = table.cells[cell];
        if (!std::isfinite(x)) {
            throw TableError("Not a number: the entry for cell " + CellText(table.shape, cell) +
                             " is not a finite number.");
        }
        if (x < 0.0) {
            throw TableError("Negative entry: the entry for cell " + CellText(table.shape, cell) +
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
double InteractionFromMargins(double observedEntropy, const std::vector<std::vector<double>>& kept,
                              const Fit& fit)
{
    double crossBits = std::log2(1.0 / static_cast<double>(fit.cells.size()));
    for (std::size_t d = 0; d < kept.size(); ++d) {
        for (std::size_t m = 0; m < kept[d].size(); ++m) {
            if (kept[d][m] > 0.0) crossBits += kept[d][m] * std::log2(fit.factors[d][m]);
        }
    }
    return -observedEntropy - crossBits;
}

// I cell by cell: the sum of p log2(p / q). As in the window's I, a cell counts where both are
// positive: a fitted value of a cell with a positive share is zero only by underflow, on
// entries hundreds of orders of magnitude apart.
double InteractionFromCells(const std::vector<double>& entries, double total,
                            const std::vector<double>& fitted)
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

}  // namespace

Information ComputeInformation(const Table& table)
{
    Information information;
    information.total = CheckedTotal(table);

    const std::size_t n = table.shape.size();
    const auto margins = SumEveryMargin(table.shape, table.cells);
    const auto entropies = EntropiesOfEveryMargin(margins, information.total);
    information.t = ComputeT(entropies);

    const auto kept = KeptShares(margins, n, information.total);
    const Fit fit = FitWithoutNWayInteraction(table.shape, kept);
    information.passes = fit.passes;
    if (!fit.converged) {
        information.fitError =
            "The fit did not converge in " + std::to_string(kMaxPasses) + " passes.";
        return information;
    }
    double i = InteractionFromMargins(entropies[AllDimensions(n)], kept, fit);
    // A product of factors beyond the double range leaves I not finite; the cells may not.
    if (!std::isfinite(i) || i < kSmallInteractionBits) {
        i = InteractionFromCells(table.cells, information.total, fit.cells);
    }
    // A quotient beyond the double range leaves an infinity, which no message may hide.
    if (!std::isfinite(i)) {
        information.fitError =
            "Floating-point error (non-finite value) in the interaction information.";
        return information;
    }
    information.i = i;
    // T of the fitted table: its margins of fewer than n dimensions are the observed ones, and
    // its n-dimensional entropy exceeds the observed one by I.
    information.r = n % 2 == 1 ? information.t + i : information.t - i;
    return information;
}

}  // namespace engine
