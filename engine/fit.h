#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// Ends a fit that has not converged after this many passes. The slowest tables that converge,
// with one cell 1,000 to 1,000,000 times the others, take a few thousand. A fit whose limit lies
// on the boundary (zeros in cells 000 and 111 of a 2x2x2 table) approaches it as 1 / passes,
// too slowly ever to reach the tolerance; the bound stops it after some 6 ms on 2x2x2 and 1 s
// on 20x20x20.
inline constexpr long kMaxPasses = 100'000;

// The fit has converged when every fitted margin it keeps is this close to the observed one,
// in probabilities.
inline constexpr double kFitTolerance = 1e-12;

struct Fit {
    std::vector<double> cells;  // the fitted probabilities
    // factors[d][m]: the product of the factors that adjusted cell m of the margin without
    // dimension d. A fitted cell is the uniform table's times one such product per margin.
    std::vector<std::vector<double>> factors;
    long passes = 0;         // passes run
    bool converged = false;  // false when the pass bound ended it
};

// The margins that the fit keeps, from SumEveryMargin's margins of a table with the given total:
// kept[d] is the margin without dimension d, in shares of the total.
std::vector<std::vector<double>> KeptShares(const std::vector<std::vector<double>>& margins,
                                            std::size_t dimensions, double total);

// Fits the model that keeps every margin of n - 1 dimensions (no n-way interaction) by
// iterative proportional fitting from the uniform table, in probabilities. A pass adjusts the
// table to the margin without the last dimension, then without the one before, ..., without
// the first; the fit ends when, after a whole pass, every such margin is within kFitTolerance
// of the observed one.
Fit FitWithoutNWayInteraction(std::span<const std::size_t> shape,
                              const std::vector<std::vector<double>>& kept);

}  // namespace engine
