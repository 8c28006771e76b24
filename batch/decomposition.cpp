/*
 * Splits a pooled T into each group's weighted share and a between-groups remainder. The remainder
 * is given only when every group that has no T also has a total of 0.
 */
#include "batch/decomposition.h"

namespace batch {

TShares ShareOutT(std::span<const double> totals, std::span<const std::optional<double>> t,
                  std::optional<double> pooledT)
{
    double total = 0.0;
    for (const double n : totals) total += n;
    TShares shares;
    double sum = 0.0;
    bool everyShare = true;
    for (std::size_t g = 0; g < totals.size(); ++g) {
        std::optional<double> share;
        if (t[g]) {
            // Example: totals 30 and 70 with T 10 and 20 give shares 3 and 14; a pooled T of 25
            // leaves 8.
            share = totals[g] / total * *t[g];
            sum += *share;
        } else {
            everyShare = everyShare && totals[g] == 0.0;
        }
        shares.groups.push_back(share);
    }
    if (pooledT && everyShare) shares.betweenGroups = *pooledT - sum;
    return shares;
}

}  // namespace batch
