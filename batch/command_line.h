#pragma once

#include <string>
#include <variant>
#include <vector>

#include "batch/compute_tables.h"

namespace batch {

// What the command line asks for.
struct CommandLine {
    std::vector<std::string> files;
    std::vector<std::string> cells;  // one table given as its eight values, or none
    TableSettings settings;
};

// Reads the options. For --help and --version, and for a usage error (reported on standard
// error in plain words: the option, what it got and what it takes), returns the exit status
// instead.
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv);

}  // namespace batch
