// Times the bootstrap of 2x2x2 tables by the window's own steps: one table with B = 10,000 for
// each interval, and 1,000 tables of random counts 1..100 with B = 1,000 (a million fits) on one
// thread and on two, and threeway-measures --bootstrap 1000 on a file of the same tables, against
// a million bare Runs over eight texts on one thread. LOWEST raises the smallest count:
// resamples of tables with small counts have empty cells, and some of those need a fit of a
// hundred thousand passes and more.
// Usage: bootstrap_bench [PATH-TO-threeway-measures [TABLES [LOWEST]]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "batch/bench/command_timing.h"
#include "batch/table_statistic.h"
#include "engine/bootstrap.h"
#include "measures/measures.h"
#include "measures/table_boxes.h"

namespace {

using bench::Clock;
using bench::LoadAverage;
using bench::Seconds;
using Counts = std::array<double, 8>;

engine::BootstrapOutcome Bootstrap(const Counts& counts, long resamples, engine::IntervalKind kind,
                                   std::uint64_t stream)
{
    const engine::Estimates observed = *batch::TableStatistic(counts);
    return engine::BootstrapIntervals(counts, observed, batch::TableStatistic,
                                      {resamples, 0.95, 1, kind}, stream);
}

// The fastest of several calls: the machine is shared, and the other calls only add its noise.
double FastestMilliseconds(const Counts& counts, engine::IntervalKind kind)
{
    double fastest = 1e9;
    for (int repeat = 0; repeat < 20; ++repeat) {
        const Clock::time_point start = Clock::now();
        Bootstrap(counts, 10'000, kind, 1);
        fastest = std::min(fastest, Seconds(start) * 1e3);
    }
    return fastest;
}

// Rows first, last, first + threads, ... of the tables, as the command shares rows.
void BootstrapRows(const std::vector<Counts>& tables, std::size_t first, std::size_t step)
{
    for (std::size_t row = first; row < tables.size(); row += step) {
        Bootstrap(tables[row], 1'000, engine::IntervalKind::Percentile, row);
    }
}

struct Times {
    double wall;
    double cpu;  // of every thread
};

Times BootstrapSeconds(const std::vector<Counts>& tables, unsigned threads)
{
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back(BootstrapRows, std::cref(tables), t, threads);
    }
    for (std::thread& worker : workers) worker.join();
    return {Seconds(start), static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

double BareRunSeconds(const std::vector<Counts>& tables, long runs)
{
    std::vector<std::array<std::string, 8>> texts;
    for (const Counts& counts : tables) {
        std::array<std::string, 8>& row = texts.emplace_back();
        for (int cell = 0; cell < 8; ++cell) row[cell] = std::to_string(int(counts[cell]));
    }
    std::size_t written = 0;
    const Clock::time_point start = Clock::now();
    for (long run = 0; run < runs; ++run) {
        const std::array<std::string, 8>& row = texts[run % texts.size()];
        const std::array<std::string_view, 8> entries = {row[0], row[1], row[2], row[3],
                                                         row[4], row[5], row[6], row[7]};
        measures::TableBoxes boxes(entries);
        measures::RunMeasures(boxes);
        written += boxes.Results()[2]->size();
    }
    const double seconds = Seconds(start);
    if (written == 0) std::abort();
    return seconds;
}

// threeway-measures --bootstrap 1000 on a file of the tables, its output thrown away; exits on
// failure.
Times CommandSeconds(const std::string& program, const std::vector<Counts>& tables)
{
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / "threeway-measures-bootstrap-bench.csv";
    {
        std::ofstream file(input);
        for (const Counts& counts : tables) {
            for (int cell = 0; cell < 8; ++cell) file << counts[cell] << (cell < 7 ? ',' : '\n');
        }
    }
    const std::string command =
        "'" + program + "' --bootstrap 1000 '" + input.string() + "' >/dev/null";
    const double cpuBefore = bench::ChildrenCpuSeconds();
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    const Times times{Seconds(start), bench::ChildrenCpuSeconds() - cpuBefore};
    std::filesystem::remove(input);
    if (status != 0) {
        std::fprintf(stderr, "bootstrap_bench: %s failed\n", command.c_str());
        std::exit(1);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* command = argc > 1 ? argv[1] : nullptr;
    const long tableCount = argc > 2 ? std::atol(argv[2]) : 1'000;
    const int lowest = argc > 3 ? std::atoi(argv[3]) : 1;
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> count(lowest, 100);
    std::vector<Counts> tables(static_cast<std::size_t>(tableCount));
    for (Counts& table : tables) {
        for (double& cell : table) cell = count(random);
    }

    std::printf("load average %s, hardware threads %u\n", LoadAverage().c_str(),
                std::thread::hardware_concurrency());
    const Counts tenTo80 = {10, 20, 30, 40, 50, 60, 70, 80};
    std::printf("one table (10..80), B = 10000: percentile %.2f ms, bca %.2f ms (fastest of 20)\n",
                FastestMilliseconds(tenTo80, engine::IntervalKind::Percentile),
                FastestMilliseconds(tenTo80, engine::IntervalKind::Bca));

    const long fits = tableCount * 1'000;
    const double bare = BareRunSeconds(tables, fits);
    const Times one = BootstrapSeconds(tables, 1);
    const Times two = BootstrapSeconds(tables, 2);
    std::printf("bare Runs over texts, one thread: %ld in %.3f s (%.3f us a Run)\n", fits, bare,
                bare * 1e6 / fits);
    std::printf(
        "%ld tables of counts %d..100, B = 1000, one thread:  %.3f s (%.3f us a resample)\n",
        tableCount, lowest, one.wall, one.wall * 1e6 / fits);
    std::printf("%ld tables of counts %d..100, B = 1000, two threads: %.3f s (%.3f s of CPU)\n",
                tableCount, lowest, two.wall, two.cpu);
    std::printf("ratio two threads / bare: %.2f (target at most 0.6)\n", two.wall / bare);
    if (command != nullptr) {
        const Times run = CommandSeconds(command, tables);
        std::printf("threeway-measures --bootstrap 1000, wall: %.3f s (%.3f s of CPU)\n", run.wall,
                    run.cpu);
        std::printf("ratio threeway-measures / bare: %.2f (target at most 0.6)\n", run.wall / bare);
    }
    return 0;
}
