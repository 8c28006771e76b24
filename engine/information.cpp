#include "engine/information.h"

#include <cmath>
#include <utility>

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

// Kullback-Leibler divergence of the observed table from the fitted one, in bits. As in the
// window's I, a cell counts where both are positive: a fitted value of a cell with a positive
// share is zero only by underflow, on entries hundreds of orders of magnitude apart.
double DivergenceBits(const std::vector<double>& observed, const std::vector<double>& fitted)
{
    double bits = 0.0;
    for (std::size_t cell = 0; cell < observed.size(); ++cell) {
        const double p = observed[cell];
        const double q = fitted[cell];
        if (p > 0.0 && q > 0.0) bits += p * std::log2(p / q);
    }
    return bits;
}

}  // namespace

Information ComputeInformation(const Table& table)
{
    Information information;
    information.total = CheckedTotal(table);

    std::vector<double> probabilities(table.cells.size());
    for (std::size_t cell = 0; cell < probabilities.size(); ++cell) {
        probabilities[cell] = table.cells[cell] / information.total;
    }
    const auto margins = SumEveryMargin(table.shape, std::move(probabilities));
    information.t = ComputeT(margins);

    const Fit fit = FitWithoutNWayInteraction(table.shape, margins);
    information.passes = fit.passes;
    if (!fit.converged) {
        information.fitError =
            "The fit did not converge in " + std::to_string(kMaxPasses) + " passes.";
        return information;
    }
    const double i = DivergenceBits(margins[AllDimensions(table.shape.size())], fit.cells);
    // A quotient beyond the double range leaves an infinity, which no message may hide.
    if (!std::isfinite(i)) {
        information.fitError =
            "Floating-point error (non-finite value) in the interaction information.";
        return information;
    }
    information.i = i;
    // T of the fitted table: its margins of fewer than n dimensions are the observed ones, and
    // its n-dimensional entropy exceeds the observed one by I.
    information.r = table.shape.size() % 2 == 1 ? information.t + i : information.t - i;
    return information;
}

}  // namespace engine
