#include "engine/bootstrap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/multinomial.h"

namespace engine {
namespace {

// Indexed like Estimates and used only to name a measure in error sentences.
constexpr std::array<const char*, 3> kMeasureNames = {"T", "I", "R"};

using PerMeasure = std::array<std::vector<double>, 3>;

// The estimates of the table without one count of each non-empty cell, with those cells'
// counts; empty when any of those tables gives no fit.
struct Jackknife {
    // leaveOneOut[m] holds measure m's estimate for each non-empty cell, in cell order. counts
    // holds that cell's original count at the same position.
    PerMeasure leaveOneOut;
    std::vector<double> counts;
};

std::optional<Jackknife> LeaveOneOut(std::span<const double> counts, const Statistic& statistic)
{
    Jackknife jackknife;
    std::vector<double> table(counts.begin(), counts.end());
    for (std::size_t cell = 0; cell < table.size(); ++cell) {
        // An empty cell has no count to remove, so it adds no entry.
        if (table[cell] == 0.0) continue;
        table[cell] -= 1.0;
        const std::optional<Estimates> estimates = statistic(table);
        // The count is restored at once, so that each estimate comes from a table that differs
        // from the observed one in a single cell only.
        table[cell] += 1.0;
        // A single failed fit discards the whole jackknife.
        if (!estimates) return std::nullopt;
        for (int m = 0; m < 3; ++m) jackknife.leaveOneOut[m].push_back((*estimates)[m]);
        jackknife.counts.push_back(counts[cell]);
    }
    return jackknife;
}

void AddSentence(std::string& text, const std::string& sentence)
{
    if (!text.empty()) text += ' ';
    text += sentence;
}

BootstrapOutcome BcaIntervals(std::span<const double> counts, const Estimates& observed,
                              const Statistic& statistic, const PerMeasure& sorted,
                              double confidence)
{
    BootstrapOutcome outcome;
    // Values without spread need no acceleration; so a table of one count, whose table
    // without it has no fit, still gets its point.
    const bool spread = std::any_of(sorted.begin(), sorted.end(), [](const auto& values) {
        // The values are sorted, so front differing from back means the measure has spread.
        return values.front() != values.back();
    });
    const std::optional<Jackknife> jackknife =
        spread ? LeaveOneOut(counts, statistic) : Jackknife{};
    if (!jackknife) {
        outcome.error = "No BCa intervals: a table with one count fewer gave no fit.";
        return outcome;
    }
    for (int m = 0; m < 3; ++m) {
        const double acceleration =
            JackknifeAcceleration(observed[m], jackknife->leaveOneOut[m], jackknife->counts);
        auto interval = BcaInterval(sorted[m], observed[m], acceleration, confidence);
        // A measure that gets no interval leaves the others theirs; its reason is appended to the
        // error sentences.
        if (const Interval* found = std::get_if<Interval>(&interval)) {
            outcome.intervals[m] = *found;
        } else {
            AddSentence(outcome.error, std::string("No BCa interval for ") + kMeasureNames[m] +
                                           ": " + std::get<std::string>(interval) + ".");
        }
    }
    return outcome;
}

}  // namespace

std::string SettingsError(const BootstrapSettings& settings)
{
    if (settings.resamples < kMinResamples || settings.resamples > kMaxResamples) {
        return "The number of resamples must be from " + std::to_string(kMinResamples) + " to " +
               std::to_string(kMaxResamples) + ".";
    }
    // The negated test also refuses a NaN confidence.
    if (!(settings.confidence > 0.0 && settings.confidence < 1.0)) {
        return "The confidence level must lie between 0 and 1.";
    }
    return {};
}

BootstrapOutcome BootstrapIntervals(std::span<const double> counts, const Estimates& observed,
                                    const Statistic& statistic, const BootstrapSettings& settings,
                                    std::uint64_t stream)
{
    if (const std::string error = SettingsError(settings); !error.empty()) {
        throw std::invalid_argument(error);
    }
    // Checked only in builds with assertions enabled.
    assert(std::all_of(counts.begin(), counts.end(),
                       [](double count) { return count >= 0.0 && count == std::floor(count); }));

    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const MultinomialSampler sampler(counts, static_cast<long long>(total));
    // The generator depends only on (seed, stream), so each row's resamples are reproducible
    // whatever order the rows are computed in.
    RandomGenerator generator = SeededGenerator(settings.seed, stream);
    std::vector<double> table(counts.size(), 0.0);
    PerMeasure values;
    for (std::vector<double>& measure : values) {
        measure.reserve(static_cast<std::size_t>(settings.resamples));
    }
    long failed = 0;
    // The single buffer table is reused for every resample.
    for (long b = 0; b < settings.resamples; ++b) {
        sampler.Draw(generator, table);
        const std::optional<Estimates> estimates = statistic(table);
        if (!estimates) {
            ++failed;
            continue;
        }
        for (int m = 0; m < 3; ++m) values[m].push_back((*estimates)[m]);
    }
    // More than 1% of failed resamples gives no intervals. With 1000 resamples, 10 failures pass
    // (1000 > 1000 is false), while 11 failures refuse (1100 > 1000). Below that bound the failed
    // resamples are simply left out.
    if (failed * 100 > settings.resamples) {
        return {{},
                std::to_string(failed) + " of " + std::to_string(settings.resamples) +
                    " resamples gave no fit."};
    }

    // Both interval kinds and BcaIntervals' spread test read the values in ascending order.
    for (std::vector<double>& measure : values) std::sort(measure.begin(), measure.end());
    if (settings.kind == IntervalKind::Bca) {
        return BcaIntervals(counts, observed, statistic, values, settings.confidence);
    }
    BootstrapOutcome outcome;
    for (int m = 0; m < 3; ++m) {
        outcome.intervals[m] = PercentileInterval(values[m], settings.confidence);
    }
    return outcome;
}

}  // namespace engine
