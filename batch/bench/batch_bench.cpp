// Times threeway-measures on a million rows of random counts 1..100 written to /dev/null, and
// the bare core on the same tables (RunMeasures in a loop on one thread, no input or output).
// Usage: batch_bench PATH-TO-threeway-measures [ROWS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "batch/bench/command_timing.h"
#include "measures/cells.h"
#include "measures/measures.h"

namespace {

using bench::Clock;
using bench::Seconds;
using Row = std::array<std::string, 8>;

// Hands one row's eight cell texts to RunMeasures and keeps only the total size of the results.
// main sums that size and prints it, so the work of the measures has a visible use.
class RowBoxes : public measures::Boxes {
public:
    explicit RowBoxes(const Row& row) : row_(row) {}
    // Finds the cell's position through CellIndex, so the row must hold its cells in the order
    // CellIndex numbers them. main writes them in that same order to the file.
    std::string EntryBoxText(std::string_view cellCode) override
    {
        return row_[measures::CellIndex(cellCode)];
    }
    void SetResultBoxText(measures::Measure, std::string_view text) override
    {
        written_ += text.size();
    }
    std::size_t written() const { return written_; }

private:
    // Kept as a reference, so the row must outlive the boxes. In main each boxes object lives for
    // one pass of the loop over the vector.
    const Row& row_;
    std::size_t written_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: batch_bench PATH-TO-threeway-measures [ROWS]\n");
        return 2;
    }
    const long rowCount = argc > 2 ? std::atol(argv[2]) : 1'000'000;

    // A fixed seed, so every run times the same tables.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> count(1, 100);
    std::vector<Row> rows(static_cast<std::size_t>(rowCount));
    for (Row& row : rows) {
        for (std::string& cell : row) cell = std::to_string(count(random));
    }
    // The file holds the same rows the bare loop computes, one per line, with eight cells
    // separated by commas.
    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / "threeway-measures-bench.csv";
    {
        std::ofstream file(input);
        for (const Row& row : rows) {
            for (int cell = 0; cell < 8; ++cell) file << row[cell] << (cell < 7 ? ',' : '\n');
        }
    }

    // The bare core: every row in turn on this thread, with no parsing and no writing. The first
    // loop fills the vector before the clock starts.
    Clock::time_point start = Clock::now();
    std::size_t written = 0;
    for (const Row& row : rows) {
        RowBoxes boxes(row);
        measures::RunMeasures(boxes);
        written += boxes.written();
    }
    const double bare = Seconds(start);

    // Single quotes around the program and the file let paths with spaces pass through the shell.
    const std::string command =
        "'" + std::string(argv[1]) + "' '" + input.string() + "' >/dev/null";
    const std::string loadBefore = bench::LoadAverage();
    // CPU time is the change in the usage of ended children. system waits for the command, so the
    // second reading includes its whole run.
    const double cpuBefore = bench::ChildrenCpuSeconds();
    start = Clock::now();
    const int status = std::system(command.c_str());
    const double batch = Seconds(start);
    const double batchCpu = bench::ChildrenCpuSeconds() - cpuBefore;
    // The temporary file is removed before the status check, so a failed run does not leave it
    // behind either.
    std::filesystem::remove(input);
    if (status != 0) {
        std::fprintf(stderr, "batch_bench: %s failed\n", command.c_str());
        return 1;
    }

    std::printf("rows %ld, hardware threads %u, load average %s (%zu result bytes)\n", rowCount,
                std::thread::hardware_concurrency(), loadBefore.c_str(), written);
    std::printf("bare core, one thread:   %.3f s (%.2f us a table)\n", bare, bare * 1e6 / rowCount);
    std::printf("threeway-measures, wall: %.3f s (%.3f s of CPU)\n", batch, batchCpu);
    // Below 1, the command's threads more than make up for its reading and writing; above 1, the
    // command is slower than the bare core on one thread.
    std::printf("ratio batch / bare:      %.2f\n", batch / bare);
    return 0;
}
