#pragma once

#include <span>
#include <vector>

namespace engine {

// -sum of p log2 p over the members with p > 0, in order, in bits.
double EntropyBits(std::span<const double> probabilities);

// T = sum over every non-empty set S of dimensions of (-1)^(|S|+1) H(S), in bits, from the
// margins of a table of probabilities as SumEveryMargin gives them, added in the order of S.
double ComputeT(const std::vector<std::vector<double>>& margins);

}  // namespace engine
