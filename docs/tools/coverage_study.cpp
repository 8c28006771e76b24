// How often 95 % bootstrap intervals of T, I and R cover the population's values, for three
// population tables and samples of N = 100, 1,000 and 10,000 counts: prints the method page's
// Markdown table. With --check, only N = 1,000 and the default interval, and exits 1 when T's
// coverage lies outside 90 % to 99 % (see Check).
// Usage: coverage_study [--check] [SAMPLES [RESAMPLES]]   (default 1000 and 1000)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/table_statistic.h"
#include "engine/bootstrap.h"
#include "engine/multinomial.h"
#include "measures/measures.h"
#include "measures/rounding.h"

namespace {

using engine::IntervalKind;

struct Population {
    const char* name;
    std::array<double, 8> weights;  // cells 000 to 111
};

const std::array<Population, 3> kPopulations = {{
    // The product of margins 1:2, 1:3 and 2:3 for A, B and C.
    {"Independent", {2, 3, 6, 9, 4, 6, 12, 18}},
    {"Entries 10 to 80", {10, 20, 30, 40, 50, 60, 70, 80}},
    // C is A or B, wrong one time in ten, with A and B independent: synergy (T < 0) from the
    // two-way margins (R < 0) and from the three-way interaction (I > 0).
    {"Synergy", {9, 1, 1, 9, 1, 9, 1, 9}},
}};

constexpr std::array<long, 3> kSampleSizes = {100, 1'000, 10'000};
constexpr std::array<IntervalKind, 2> kBothKinds = {IntervalKind::Percentile, IntervalKind::Bca};
constexpr std::uint64_t kSampleSeed = 20261212;

struct Coverage {
    long samples = 0;
    std::array<std::array<long, 2>, 3> covered{};  // by measure and kind
    std::array<std::array<long, 2>, 3> none{};     // samples that gave no interval
    std::array<double, 3> errorSum{};              // of the sample's estimate less the truth
};

// The samples of each population and size come from a stream of their own, so that a smaller
// run draws the first samples of the full one.
Coverage Study(std::size_t population, std::size_t size, long samples, long resamples,
               std::span<const IntervalKind> kinds)
{
    const std::array<double, 8>& weights = kPopulations[population].weights;
    const engine::Estimates truth = *batch::TableStatistic(weights);
    const engine::MultinomialSampler sampler(weights, kSampleSizes[size]);
    engine::RandomGenerator generator =
        engine::SeededGenerator(kSampleSeed, population * kSampleSizes.size() + size);
    Coverage coverage;
    std::array<double, 8> sample{};
    for (long s = 0; s < samples; ++s) {
        sampler.Draw(generator, sample);
        const std::optional<engine::Estimates> observed = batch::TableStatistic(sample);
        if (!observed) continue;
        ++coverage.samples;
        for (int m = 0; m < 3; ++m) coverage.errorSum[m] += (*observed)[m] - truth[m];
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const engine::BootstrapOutcome outcome = engine::BootstrapIntervals(
                sample, *observed, batch::TableStatistic, {resamples, 0.95, 1, kinds[k]},
                static_cast<std::uint64_t>(s));
            for (int m = 0; m < 3; ++m) {
                const auto& interval = outcome.intervals[m];
                if (!interval) {
                    ++coverage.none[m][k];
                } else if (interval->low <= truth[m] && truth[m] <= interval->high) {
                    ++coverage.covered[m][k];
                }
            }
        }
    }
    return coverage;
}

std::string Percent(long count, long samples)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * count / samples);
    return text;
}

// Millibits as the program shows them.
std::string Shown(double millibits)
{
    return measures::FormatResult(measures::RoundToHundredths(millibits), ".");
}

std::string Cell(const Coverage& coverage, int measure, std::size_t kind)
{
    std::string cell = Percent(coverage.covered[measure][kind], coverage.samples);
    if (coverage.none[measure][kind] > 0) {
        cell += " (" + std::to_string(coverage.none[measure][kind]) + " none)";
    }
    return cell;
}

void PrintStudy(long samples, long resamples)
{
    std::printf(
        "| Population | T, I | N | T perc. | T BCa | I perc. | I BCa | R perc. | R BCa "
        "| mean T̂ − T | mean Î − I |\n");
    std::printf("|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n");
    for (std::size_t p = 0; p < kPopulations.size(); ++p) {
        const engine::Estimates truth = *batch::TableStatistic(kPopulations[p].weights);
        for (std::size_t size = 0; size < kSampleSizes.size(); ++size) {
            const Coverage c = Study(p, size, samples, resamples, kBothKinds);
            std::printf("| %s | %s, %s | %ld | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                        kPopulations[p].name, Shown(truth[0]).c_str(), Shown(truth[1]).c_str(),
                        kSampleSizes[size], Cell(c, 0, 0).c_str(), Cell(c, 0, 1).c_str(),
                        Cell(c, 1, 0).c_str(), Cell(c, 1, 1).c_str(), Cell(c, 2, 0).c_str(),
                        Cell(c, 2, 1).c_str(), Shown(c.errorSum[0] / c.samples).c_str(),
                        Shown(c.errorSum[1] / c.samples).c_str());
        }
    }
    std::printf(
        "\nCoverage in %% of %ld samples, 95 %% intervals from %ld resamples; T and I in "
        "millibits. \"none\": samples that gave no interval, counted as not covering.\n",
        samples, resamples);
}

// The default interval at N = 1,000 where T's distribution is close to normal: T near zero
// with dependent dimensions, and synergy. At independence no interval holds its level (the
// table shows it), so it is not checked.
int Check(long samples, long resamples)
{
    const engine::BootstrapSettings defaults{resamples};
    const IntervalKind kind[1] = {defaults.kind};
    int status = 0;
    for (std::size_t p = 1; p < kPopulations.size(); ++p) {
        const Coverage c = Study(p, 1, samples, resamples, kind);
        const double tCoverage = static_cast<double>(c.covered[0][0]) / c.samples;
        const bool ok = tCoverage >= 0.90 && tCoverage <= 0.99;
        std::printf("%s, N = 1000: T covered by %s %% of %ld samples%s\n", kPopulations[p].name,
                    Percent(c.covered[0][0], c.samples).c_str(), c.samples,
                    ok ? "" : ": OUTSIDE 90 to 99");
        if (!ok) status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool check = argc > 1 && std::string(argv[1]) == "--check";
    const int first = check ? 2 : 1;
    const long samples = argc > first ? std::atol(argv[first]) : 1'000;
    const long resamples = argc > first + 1 ? std::atol(argv[first + 1]) : 1'000;
    if (samples < 1 || !engine::SettingsError({resamples}).empty()) {
        std::fprintf(stderr, "usage: coverage_study [--check] [SAMPLES [RESAMPLES]]\n");
        return 2;
    }
    if (check) return Check(samples, resamples);
    PrintStudy(samples, resamples);
    return 0;
}
