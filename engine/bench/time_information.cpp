// Times ComputeInformation on one table read from standard input: its shape ("20x20x20"), then
// its entries, the first dimension varying slowest. Prints the best of several rounds in
// milliseconds per table, the passes of the fit and G2, on one line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/information.h"
#include "engine/likelihood_ratio.h"

namespace {

std::vector<std::size_t> ReadShape(const std::string& text)
{
    std::vector<std::size_t> shape;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('x', start), text.size());
        shape.push_back(std::stoul(text.substr(start, end - start)));
        start = end + 1;
    }
    return shape;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: time_information ROUNDS TABLES_PER_ROUND < table\n";
        return 2;
    }
    const int rounds = std::stoi(argv[1]);
    const int tables = std::stoi(argv[2]);
    engine::Table table;
    std::string shape;
    std::cin >> shape;
    table.shape = ReadShape(shape);
    for (double entry; std::cin >> entry;) table.cells.push_back(entry);

    engine::Information information;
    double best = 0.0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < tables; ++t) information = engine::ComputeInformation(table);
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        best = round == 0 ? elapsed.count() : std::min(best, elapsed.count());
    }
    std::printf("%.6g ms per table, %ld passes", best / tables, information.passes);
    if (information.i) {
        const auto test = engine::TestNoInteraction(information.total, *information.i, table.shape);
        std::printf(", G2 %.10g\n", test.g2);
    } else {
        std::printf(", %s\n", information.fitError.c_str());
    }
}
