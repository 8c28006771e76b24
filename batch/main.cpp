/*
 * Parses the command line, then computes either the cells given on it or the files it names,
 * writing results to standard output and messages to standard error.
 */
#include <cstdio>
#include <variant>

#include "batch/command_line.h"
#include "batch/compute_tables.h"

int main(int argc, char** argv)
{
    auto parsed = batch::ParseCommandLine(argc, argv);
    // When the parse yields a status instead of a command line, the run ends with that status.
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const batch::CommandLine& line = std::get<batch::CommandLine>(parsed);
    if (!line.cells.empty()) return batch::ComputeCells(line.cells, line.settings, stdout, stderr);
    return batch::ComputeFiles(line.files, line.settings, stdout, stderr);
}
