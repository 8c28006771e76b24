#include "batch/table_statistic.h"

#include <cassert>

#include "measures/entropy.h"
#include "measures/fit.h"
#include "measures/measures.h"

namespace batch {

std::optional<engine::Estimates> TableStatistic(std::span<const double> counts)
{
    assert(counts.size() == 8);
    measures::CellTable cells{};
    // A count rounds to single precision as the window reads the same number typed in.
    for (std::size_t cell = 0; cell < 8; ++cell) cells[cell] = static_cast<float>(counts[cell]);
    try {
        const measures::ProbabilityTable p = measures::BuildProbabilityTable(cells);
        const double t = measures::ComputeT(p) * 1000.0;
        const double i = measures::ComputeI(measures::FitPairwiseModel(p)) * 1000.0;
        return engine::Estimates{t, i, t + i};
    } catch (const measures::RunError&) {
        return std::nullopt;
    }
}

}  // namespace batch
