#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "batch/compute_tables.h"

namespace batch {

// Long input (settings.longInput): the rows of all the named files ("-" is standard input)
// make the groups' tables together; each file's header names its columns. A file that cannot
// be read, or whose header lacks a named column, is reported on messages as
// "threeway-measures: NAME: reason", and the others are still read.
ExitStatus ComputeLongFiles(const std::vector<std::string>& names, const TableSettings& settings,
                            std::FILE* out, std::FILE* messages);

}  // namespace batch
