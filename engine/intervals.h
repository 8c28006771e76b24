#pragma once

#include <span>
#include <string>
#include <variant>

namespace engine {

struct Interval {
    double low;
    double high;
};

// The quantile of R's boot package (norm.inter): the (n+1) alpha-th of the n sorted values,
// interpolated on the normal quantile scale between the neighbouring order statistics; the
// smallest or largest value where (n+1) alpha falls outside 1..n.
double NormalInterpolatedQuantile(std::span<const double> sorted, double alpha);

// The (1 - C)/2 and (1 + C)/2 quantiles of the sorted resampled values.
Interval PercentileInterval(std::span<const double> sorted, double confidence);

// The jackknife's acceleration sum L^3 / (6 (sum L^2)^1.5) for a table of counts: the value
// of the table without one count of a cell stands for each of that cell's counts, so the
// influence (N - 1)(observed - leaveOneOut) of each non-empty cell is weighted by its count.
// Not finite when every influence is zero.
double JackknifeAcceleration(double observed, std::span<const double> leaveOneOut,
                             std::span<const double> cellCounts);

// Bias-corrected and accelerated interval from the sorted resampled values, or why there is
// none, as a phrase. Values without spread give that one value at both ends.
std::variant<Interval, std::string> BcaInterval(std::span<const double> sorted, double observed,
                                                double acceleration, double confidence);

}  // namespace engine
