#pragma once

#include <initializer_list>

#include "measures/cells.h"

namespace measures {

// N: the eight entries added in single precision, in the fixed order of the Run.
float TotalOfEntries(const CellTable& cells);

// Divides each entry by the single-precision total. Throws RunError on a zero total
// and when the total or a probability lies beyond the single-precision range.
ProbabilityTable BuildProbabilityTable(const CellTable& cells);

// -sum of (q ln q) / ln 2 over the positive members, in list order, in bits.
double EntropyBits(std::initializer_list<float> probabilities);

// The seven entropies of a table and its margins, in bits.
struct Entropies {
    double abc, bc, ab, ac, b, c, a;
};

// The seven entropies, formed in the order H(ABC), H(BC), H(AB), H(AC), H(B), H(C), H(A).
Entropies ComputeEntropies(const ProbabilityTable& p);

// Mutual information in three dimensions, in bits. Throws RunError when a margin sum
// lies beyond the single-precision range.
double ComputeT(const ProbabilityTable& p);

}  // namespace measures
