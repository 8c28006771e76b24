#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "batch/output_row.h"

namespace batch {

// What the rows tell on standard error beyond their output: each row whose I from the window's
// fit differs from the converged one (ten of them, then how many more), and once that the test
// ran on entries that are not counts.
class RowNotes {
public:
    explicit RowNotes(std::FILE* messages);

    // In input order. where: the input's name and the row's line, as a message names them.
    void Note(const std::string& where, const RowOutcome& outcome);
    void Finish();

private:
    std::FILE* messages_;
    long differing_ = 0;
    bool countsNoted_ = false;
};

}  // namespace batch
