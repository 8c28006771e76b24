#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/fit.h"
#include "engine/table.h"

namespace engine {

// N and I of one table, in bits.
struct Interaction {
    double total = 0;         // N: the entries added in double precision
    std::optional<double> i;  // I; empty when the fit failed
    std::string fitError;     // why i is empty
    long passes = 0;          // passes of the fit
};

// The measures of one table, in bits.
struct Information : Interaction {
    double t = 0;             // T
    std::optional<double> r;  // R = T + (-1)^(n+1) I; empty when the fit failed
};

// Throws TableError for a table that has no measures: a shape problem, entries that do not
// match the shape, an entry that is negative or not finite, a total that is zero or beyond
// the double-precision range.
Information ComputeInformation(const Table& table);

// N and I of table after table of one shape, as ComputeInformation gives them, for a test that
// needs neither T nor R: the fit's buffers serve every table, so that none costs an allocation.
class InteractionOfShape {
public:
    // Throws TableError for a shape that has a problem.
    explicit InteractionOfShape(std::span<const std::size_t> shape);

    // cells: the entries, in the table's order. Throws TableError as ComputeInformation does.
    Interaction Compute(std::span<const double> cells);

private:
    NoInteractionFit fit_;
};

}  // namespace engine
