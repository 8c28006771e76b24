#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace batch {

// The likelihood-ratio test of a 2x2x2 table that the window's Run computed: N from the
// entries read in double precision by the same rules as a box, G2, df and p from the fit of the
// model without three-way interaction run to convergence.
struct ConvergedTest {
    std::array<std::string, 4> columns;  // N, G2, df, p; empty when the test has no result
    std::string error;                   // why it has none
    // The converged I in millibits when the window's shown I differs from it by more than half
    // a hundredth: its fit stops while a margin can still be far from the observed one.
    std::optional<double> differingMillibits;
    bool wholeEntries = true;  // the test assumes counts
};

// entries: the texts of cells 000 to 111, read with decimalSeparator; windowBits: the I of the
// window's Run on them. The columns are written with outputSeparator.
ConvergedTest TestWithConvergedFit(std::span<const std::string_view, 8> entries,
                                   std::string_view decimalSeparator, double windowBits,
                                   std::string_view outputSeparator);

}  // namespace batch
