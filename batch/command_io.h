#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/compute_tables.h"
#include "batch/record_reader.h"
#include "batch/table_start.h"

namespace batch {

ExitStatus Worse(ExitStatus a, ExitStatus b);

void WriteText(std::FILE* out, std::string_view text);

// The status, or kUsageOrInputError when the output could not be written (a full disk), which
// must not pass for a good run.
ExitStatus FlushOutput(std::FILE* out, std::FILE* messages, ExitStatus status);

// A file's name as messages and the file column show it.
std::string ShownName(const std::string& name);

// Reads the files in turn ("-" is standard input; none given: standard input): hands each
// file's place among the inputs (from 0), its name as messages show it, its reader and its
// first record to readFile, which reads
// the rest and returns how many rows it took. Reports a file that cannot be read or whose
// first row is refused (an InputError or a LayoutError, status 2), and a file without rows
// (status 1); the other files are still read. Returns the worst status.
using ReadFile = std::function<long(std::size_t index, const std::string& shownName,
                                    RecordReader& reader, Record& first)>;
ExitStatus ReadEachFile(const std::vector<std::string>& inputs, const TableSettings& settings,
                        std::FILE* messages, const ReadFile& readFile);

}  // namespace batch
