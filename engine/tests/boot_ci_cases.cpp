// Writes cases of resampled values, the table's own value and a jackknife over a table of
// counts, each with our percentile and BCa intervals, for boot_ci_check.R to hold against R's
// boot.ci on the same numbers.
#include <algorithm>
#include <boost/random/normal_distribution.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/intervals.h"
#include "engine/multinomial.h"

namespace {

struct Case {
    const char* name;
    double confidence;
    long resamples;
    std::function<double(double)> shape;  // of a standard normal draw
    double observedQuantile;  // where the table's own value lies among the resampled ones
    std::vector<double> counts;
    double jackknifeSkew;  // leave-one-out values spread, times this on the right
};

void PrintValues(const char* key, const std::vector<double>& values)
{
    std::printf("%s", key);
    for (const double value : values) std::printf(" %.17g", value);
    std::printf("\n");
}

// The value at that quantile of the sorted values; beyond them below 0 and above 1.
double ValueAt(const std::vector<double>& sorted, double quantile)
{
    if (quantile < 0.0) return sorted.front() - 1.0;
    if (quantile > 1.0) return sorted.back() + 1.0;
    return sorted[static_cast<std::size_t>(quantile * static_cast<double>(sorted.size()))];
}

void PrintCase(const Case& c, std::uint64_t stream)
{
    engine::RandomGenerator generator = engine::SeededGenerator(1, stream);
    boost::random::normal_distribution<double> normal;
    std::vector<double> values;
    for (long b = 0; b < c.resamples; ++b) values.push_back(c.shape(normal(generator)));
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double observed = ValueAt(sorted, c.observedQuantile);
    std::vector<double> leaveOneOut;
    for (std::size_t cell = 0; cell < c.counts.size(); ++cell) {
        const double step = 0.01 * (static_cast<double>(cell) - 2.0);
        leaveOneOut.push_back(observed + (step > 0.0 ? c.jackknifeSkew * step : step));
    }

    std::printf("case %s\nconfidence %.17g\nobserved %.17g\n", c.name, c.confidence, observed);
    PrintValues("resamples", values);
    PrintValues("leave_one_out", leaveOneOut);
    PrintValues("counts", c.counts);
    const engine::Interval percentile = engine::PercentileInterval(sorted, c.confidence);
    std::printf("percentile %.17g %.17g\n", percentile.low, percentile.high);
    const double acceleration = engine::JackknifeAcceleration(observed, leaveOneOut, c.counts);
    const auto bca = engine::BcaInterval(sorted, observed, acceleration, c.confidence);
    if (const engine::Interval* interval = std::get_if<engine::Interval>(&bca)) {
        std::printf("bca %.17g %.17g\n", interval->low, interval->high);
    } else {
        std::printf("bca none\n");
    }
}

}  // namespace

int main()
{
    const auto normal = [](double z) { return 5.0 + 2.0 * z; };
    const auto skewed = [](double z) { return std::exp(0.8 * z) - 1.0; };
    const auto tied = [](double z) { return std::round(10.0 * z) / 10.0; };
    const std::vector<double> counts = {10, 20, 30, 40, 50, 60, 70, 80};
    const std::vector<Case> cases = {
        {"normal", 0.95, 1000, normal, 0.5, counts, 1.0},
        {"skewed, whole rank", 0.95, 999, skewed, 0.4, counts, 3.0},
        {"skewed, left jackknife", 0.95, 999, skewed, 0.6, counts, 0.2},
        {"few resamples", 0.9, 100, skewed, 0.5, {3, 0, 1, 7, 2, 0, 5, 9}, 2.0},
        {"ties at the own value", 0.99, 2000, tied, 0.5, counts, 1.5},
        {"half", 0.5, 500, normal, 0.3, {1, 1, 1, 1, 1, 1, 1, 1}, 1.0},
        {"beyond the extremes", 0.999, 100, normal, 0.5, counts, 1.0},
        {"own value below all", 0.95, 1000, normal, -1.0, counts, 1.0},
        {"own value above all", 0.95, 1000, normal, 2.0, counts, 1.0},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) PrintCase(cases[k], k);
    return 0;
}
