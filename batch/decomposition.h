#pragma once

#include <optional>
#include <span>
#include <vector>

namespace batch {

// The pooled T of several groups taken apart, in millibits. A group's share, N_g / N times its
// T, is the part of the pooled T that its own table holds; what the shares leave of the pooled
// T arises only between the groups: it is the T of the table with the grouping as one more
// dimension.
struct TShares {
    std::vector<std::optional<double>> groups;  // empty for a group without T
    std::optional<double> betweenGroups;        // empty when a share is missing
};

// totals: each group's N; t: each group's T, empty where it has none (a group of total 0 holds
// no share of the pooled T even so).
TShares ShareOutT(std::span<const double> totals, std::span<const std::optional<double>> t,
                  std::optional<double> pooledT);

}  // namespace batch
