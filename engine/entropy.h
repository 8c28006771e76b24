#pragma once

#include <span>
#include <vector>

namespace engine {

// H(S) in bits of every set S of dimensions, by S, from the margins of a table of entries
// (counts or frequencies) as SumEveryMargin gives them: the sum of (m / N) log2(N / m) over the
// margin's positive cells m, N the total. H of the empty set is 0.
std::vector<double> EntropiesOfEveryMargin(const std::vector<std::vector<double>>& margins,
                                           double total);

// H in bits of one table of entries with the given total, as EntropiesOfEveryMargin gives it.
double EntropyBits(std::span<const double> cells, double total);

// T = sum over every non-empty set S of dimensions of (-1)^(|S|+1) H(S), in bits, added in the
// order of S.
double ComputeT(const std::vector<double>& entropies);

}  // namespace engine
