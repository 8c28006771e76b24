/*
 * Turns sorted resampled values into percentile and BCa confidence intervals. Both interval
 * functions read their end points through NormalInterpolatedQuantile. BcaInterval first moves the
 * two tail levels by a bias, taken from the share of resamples below the table's own value, and by
 * an acceleration that JackknifeAcceleration computes from leave-one-out values weighted by cell
 * counts.
 */
#include "engine/intervals.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Double precision throughout, not x87 long double, so that every platform takes the same steps.
using Policy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
const boost::math::normal_distribution<double, Policy> kStandardNormal;

double NormalQuantile(double p) { return boost::math::quantile(kStandardNormal, p); }

double NormalCdf(double x) { return boost::math::cdf(kStandardNormal, x); }

}  // namespace

double NormalInterpolatedQuantile(std::span<const double> sorted, double alpha)
{
    assert(!sorted.empty());
    const long n = static_cast<long>(sorted.size());
    // Example: n = 999 and alpha = 0.025 give rank 25 exactly, so the 25th value comes back
    // without interpolation. n = 1000 gives 25.025, which falls between the 25th and 26th values.
    const double rank = static_cast<double>(n + 1) * alpha;
    const double whole = std::trunc(rank);
    if (whole < 1.0) return sorted.front();
    // R gives NA above n (alpha of 1, from an extreme BCa adjustment); the largest value is the
    // limit it tends to.
    if (whole >= static_cast<double>(n)) return sorted.back();
    const long k = static_cast<long>(whole);
    const double lower = sorted[k - 1];
    if (whole == rank) return lower;
    const double upper = sorted[k];
    // The normal quantiles of the neighbours' ranks, k/(n+1) and (k+1)/(n+1), bracket alpha's own
    // quantile. Where it falls between them sets the fraction of the gap from lower to upper.
    const double below = NormalQuantile(static_cast<double>(k) / static_cast<double>(n + 1));
    const double above = NormalQuantile(static_cast<double>(k + 1) / static_cast<double>(n + 1));
    return lower + (NormalQuantile(alpha) - below) / (above - below) * (upper - lower);
}

Interval PercentileInterval(std::span<const double> sorted, double confidence)
{
    return {NormalInterpolatedQuantile(sorted, (1.0 - confidence) / 2.0),
            NormalInterpolatedQuantile(sorted, (1.0 + confidence) / 2.0)};
}

double JackknifeAcceleration(double observed, std::span<const double> leaveOneOut,
                             std::span<const double> cellCounts)
{
    assert(leaveOneOut.size() == cellCounts.size());
    double total = 0.0;
    for (const double count : cellCounts) total += count;
    double squares = 0.0;
    double cubes = 0.0;
    for (std::size_t cell = 0; cell < cellCounts.size(); ++cell) {
        // Each cell contributes its influence weighted by its count, so an empty cell adds nothing
        // to either sum.
        const double influence = (total - 1.0) * (observed - leaveOneOut[cell]);
        const double square = influence * influence;
        squares += cellCounts[cell] * square;
        cubes += cellCounts[cell] * (square * influence);
    }
    // When every influence is zero this is 0/0, a NaN, which BcaInterval reports as no
    // acceleration.
    return cubes / (6.0 * std::pow(squares, 1.5));
}

std::variant<Interval, std::string> BcaInterval(std::span<const double> sorted, double observed,
                                                double acceleration, double confidence)
{
    assert(!sorted.empty());
    if (sorted.front() == sorted.back()) return Interval{sorted.front(), sorted.back()};
    const long n = static_cast<long>(sorted.size());
    // Only resamples strictly below observed are counted, so ties with the table's value count as
    // lying at or above it.
    const long below = std::lower_bound(sorted.begin(), sorted.end(), observed) - sorted.begin();
    if (below == 0) return "every resample lies at or above the table's own value";
    if (below == n) return "every resample lies below the table's own value";
    if (!std::isfinite(acceleration)) return "the jackknife gives no acceleration";

    // Because below lies strictly between 0 and n here, the bias quantile stays finite.
    const double bias = NormalQuantile(static_cast<double>(below) / static_cast<double>(n));
    const auto adjusted = [&](double alpha) {
        const double z = bias + NormalQuantile(alpha);
        // With zero bias and zero acceleration this returns alpha itself, which gives the
        // percentile interval.
        return NormalCdf(bias + z / (1.0 - acceleration * z));
    };
    return Interval{NormalInterpolatedQuantile(sorted, adjusted((1.0 - confidence) / 2.0)),
                    NormalInterpolatedQuantile(sorted, adjusted((1.0 + confidence) / 2.0))};
}

}  // namespace engine
