// The rows of one file with bootstrap intervals through the page's driver (batch::MemoryTables),
// written as threeway-measures writes them. Built to WebAssembly for Node, so that
// scripts/test-web holds its bytes against the native command's on the same file.
// Usage: bootstrap_rows FILE B SEED percentile|bca
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "batch/memory_tables.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bootstrap_rows FILE B SEED percentile|bca\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    batch::MemorySettings settings;
    settings.table.bootstrap =
        engine::BootstrapSettings{std::atol(argv[2]), 0.95, std::strtoull(argv[3], nullptr, 10),
                                  std::string(argv[4]) == "bca" ? engine::IntervalKind::Bca
                                                                : engine::IntervalKind::Percentile};
    batch::MemoryTables tables(bytes, argv[1], settings, {});
    std::string out = tables.head();
    for (batch::RowBatch batch; tables.Next(batch);) out += batch.output;
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
