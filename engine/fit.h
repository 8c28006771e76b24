#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/margins.h"

namespace engine {

// Ends a fit that has not converged after this many passes. The slowest tables that converge,
// with one cell 1,000 to 1,000,000 times the others, take a few thousand. A fit whose limit lies
// on the boundary (zeros in cells 000 and 111 of a 2x2x2 table) approaches it as 1 / passes,
// too slowly ever to reach the tolerance; the bound stops it after some 2.5 ms on 2x2x2 and 1 s
// on 20x20x20.
inline constexpr long kMaxPasses = 100'000;

// The fit has converged when every fitted margin it keeps is this close to the observed one,
// in probabilities.
inline constexpr double kFitTolerance = 1e-12;

// Fits the model that keeps every margin of n - 1 dimensions (no n-way interaction) by
// iterative proportional fitting from the uniform table, in probabilities. A pass adjusts the
// table to the margin without the last dimension, then without the one before, ..., without
// the first; the fit ends when, after a whole pass, every such margin is within kFitTolerance
// of the observed one. The buffers belong to one shape and serve fit after fit, so that a fit
// allocates nothing.
class NoInteractionFit {
public:
    // shape: one without a ShapeProblem.
    explicit NoInteractionFit(std::span<const std::size_t> shape);

    // The observed margin without dimension d, in shares of the total: what the next Run fits.
    std::span<double> Kept(std::size_t d)
    {
        return std::span(margins_[d].observed).first(margins_[d].size);
    }
    std::span<const double> Kept(std::size_t d) const
    {
        return std::span(margins_[d].observed).first(margins_[d].size);
    }
    // Every kept margin, from KeptShares.
    void SetKept(const std::vector<std::vector<double>>& kept);

    // Fits the kept margins; false when the pass bound ended the fit.
    bool Run();

    std::span<const std::size_t> Shape() const { return shape_; }
    std::span<const double> Cells() const { return cells_; }  // the fitted probabilities
    // Factors(d)[m]: the product of the factors that adjusted cell m of the margin without
    // dimension d. A fitted cell is the uniform table's times one such product per margin.
    std::span<const double> Factors(std::size_t d) const
    {
        return std::span(margins_[d].product).first(margins_[d].size);
    }
    long Passes() const { return passes_; }
    bool Converged() const { return converged_; }

private:
    // A kept margin: the table summed over one dimension. Its buffers hold an even number of
    // cells, so that the factors are made two at a time.
    struct Margin {
        std::size_t size;  // its cells
        std::vector<double> observed;
        std::vector<double> sums;     // the fitted table's, then the factors that adjust it
        std::vector<double> product;  // of every factor so far
    };

    std::vector<std::size_t> shape_;
    std::vector<Split> splits_;  // splits_[d]: the table around dimension d
    std::vector<Margin> margins_;
    std::vector<double> cells_;
    long passes_ = 0;
    bool converged_ = false;
};

// The margins that the fit keeps, from SumEveryMargin's margins of a table with the given total:
// kept[d] is the margin without dimension d, in shares of the total.
std::vector<std::vector<double>> KeptShares(const std::vector<std::vector<double>>& margins,
                                            std::size_t dimensions, double total);

}  // namespace engine
