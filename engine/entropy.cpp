#include "engine/entropy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/margins.h"

namespace engine {
namespace {

// log2 of the whole numbers below a limit, each computed once: a table of counts repeats small
// whole numbers in its cells and margins many times over.
class WholeNumberLogs {
public:
    explicit WholeNumberLogs(std::size_t limit)
        : logs_(limit, std::numeric_limits<double>::quiet_NaN())
    {
    }

    double operator()(double x)
    {
        if (!(x < static_cast<double>(logs_.size()))) return std::log2(x);
        const auto whole = static_cast<std::size_t>(x);
        if (static_cast<double>(whole) != x) return std::log2(x);
        double& log = logs_[whole];
        if (std::isnan(log)) log = std::log2(x);
        return log;
    }

private:
    std::vector<double> logs_;
};

// Enough for the counts of any table's cells and of most of its margins' cells.
constexpr std::size_t kLogsKept = std::size_t{1} << 16;

// The sum of (m / N) (log2 N - log2 m) over the positive cells m: terms of at least zero, so
// that the sum grows to H and no further, where log2 N - sum of (m / N) log2 m would lose
// digits to cancellation. log2 gives log2 m.
template <class Log2>
double SumOfTerms(std::span<const double> cells, double log2Total, double perTotal, Log2&& log2)
{
    double h = 0.0;
    for (const double m : cells) {
        if (m > 0.0) h += (m * perTotal) * (log2Total - log2(m));
    }
    return h;
}

}  // namespace

std::vector<double> EntropiesOfEveryMargin(const std::vector<std::vector<double>>& margins,
                                           double total)
{
    WholeNumberLogs logs(std::min(margins.back().size(), kLogsKept));
    const double log2Total = std::log2(total);
    const double perTotal = 1.0 / total;
    std::vector<double> entropies(margins.size());
    for (std::size_t set = 1; set < margins.size(); ++set) {
        entropies[set] = SumOfTerms(margins[set], log2Total, perTotal, logs);
    }
    return entropies;
}

double EntropyBits(std::span<const double> cells, double total)
{
    return SumOfTerms(cells, std::log2(total), 1.0 / total, [](double m) { return std::log2(m); });
}

double ComputeT(const std::vector<double>& entropies)
{
    double t = 0.0;
    for (DimensionSet set = 1; set < entropies.size(); ++set) {
        t = std::popcount(set) % 2 == 1 ? t + entropies[set] : t - entropies[set];
    }
    return t;
}

}  // namespace engine
