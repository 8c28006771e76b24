#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/intervals.h"

namespace engine {

using Estimates = std::array<double, 3>;  // T, I, R in millibits, unrounded

// The measures of a table of counts (same cell order as the table), or empty when its fit fails.
using Statistic = std::function<std::optional<Estimates>(std::span<const double> counts)>;

enum class IntervalKind { Percentile, Bca };

inline constexpr long kMinResamples = 100;
inline constexpr long kMaxResamples = 1'000'000;

struct BootstrapSettings {
    long resamples;            // B, kMinResamples to kMaxResamples
    double confidence = 0.95;  // 0 < C < 1
    std::uint64_t seed = 1;
    // Percentile holds 95 % in docs/tools/coverage_study where BCa falls short, near T = 0.
    IntervalKind kind = IntervalKind::Percentile;
};

// Why the settings cannot be used, as a sentence; empty when they can.
std::string SettingsError(const BootstrapSettings& settings);

// Per measure (T, I, R) its interval, or none; error says why any is missing.
struct BootstrapOutcome {
    std::array<std::optional<Interval>, 3> intervals;
    std::string error;  // sentences for the user; empty when every interval is given
};

// Intervals for T, I and R from settings.resamples tables of the same total drawn from the
// multinomial distribution of the table's proportions. counts: whole numbers >= 0 with a
// positive total; observed: the table's own estimates; stream: identifies the row, so that
// the resamples depend only on (seed, stream). Throws std::invalid_argument on settings that
// SettingsError refuses.
BootstrapOutcome BootstrapIntervals(std::span<const double> counts, const Estimates& observed,
                                    const Statistic& statistic, const BootstrapSettings& settings,
                                    std::uint64_t stream);

}  // namespace engine
