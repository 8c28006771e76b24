#pragma once

#include <optional>
#include <string>

#include "engine/table.h"

namespace engine {

// The measures of one table, in bits.
struct Information {
    double total = 0;         // N: the entries added in double precision
    double t = 0;             // T
    std::optional<double> i;  // I; empty when the fit failed
    std::optional<double> r;  // R = T + (-1)^(n+1) I
    std::string fitError;     // why i and r are empty
    long passes = 0;          // passes of the fit
};

// Throws TableError for a table that has no measures: a shape problem, entries that do not
// match the shape, an entry that is negative or not finite, a total that is zero or beyond
// the double-precision range.
Information ComputeInformation(const Table& table);

}  // namespace engine
