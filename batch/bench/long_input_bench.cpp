// Times threeway-measures on long input: a million records of three dimensions of 10
// categories each in 100 groups (--dims a,b,c --by region), without and with --test, the
// output to /dev/null.
// Usage: long_input_bench PATH-TO-threeway-measures [RECORDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "batch/bench/command_timing.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: long_input_bench PATH-TO-threeway-measures [RECORDS]\n");
        return 2;
    }
    // Without RECORDS, a million records are written.
    const long records = argc > 2 ? std::atol(argv[2]) : 1'000'000;

    const std::filesystem::path input =
        std::filesystem::temp_directory_path() / "threeway-measures-long-bench.csv";
    {
        // A fixed seed, so every run writes the same file.
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> region(0, 99);
        std::uniform_int_distribution<int> category(0, 9);
        std::ofstream file(input);
        // The header names the columns that --dims and --by refer to; id only numbers the records
        // and is named by neither option.
        file << "id,region,a,b,c\n";
        // Each record gets a region r0..r99 and categories a0..a9, b0..b9 and c0..c9: 100 groups,
        // each counted into a 10x10x10 table.
        for (long k = 0; k < records; ++k) {
            file << k << ",r" << region(random) << ",a" << category(random) << ",b"
                 << category(random) << ",c" << category(random) << '\n';
        }
    }

    std::printf("records %ld, load average %s\n", records, bench::LoadAverage().c_str());
    int status = 0;
    // Each option set is timed as its own run of the command on the same file; the second adds
    // --test to the first.
    for (const char* options : {"--dims a,b,c --by region", "--dims a,b,c --by region --test"}) {
        const std::string command =
            "'" + std::string(argv[1]) + "' " + options + " '" + input.string() + "' >/dev/null";
        // CPU time is the change in the usage of ended children, taken around the one command.
        const double cpuBefore = bench::ChildrenCpuSeconds();
        const bench::Clock::time_point start = bench::Clock::now();
        status = std::system(command.c_str());
        const double wall = bench::Seconds(start);
        const double cpu = bench::ChildrenCpuSeconds() - cpuBefore;
        if (status != 0) {
            std::fprintf(stderr, "long_input_bench: %s failed\n", command.c_str());
            // A failure ends the loop, so later option sets are not timed, and status keeps the
            // failure for the exit code.
            break;
        }
        std::printf("%-34s wall %.3f s (%.3f s of CPU)\n", options, wall, cpu);
    }
    // The file is removed after success and after failure alike.
    std::filesystem::remove(input);
    return status == 0 ? 0 : 1;
}
