#include "batch/converged_test.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "batch/number_text.h"
#include "engine/information.h"
#include "engine/likelihood_ratio.h"
#include "measures/cells.h"
#include "measures/entry.h"
#include "measures/rounding.h"

namespace batch {
namespace {

// Half a hundredth of a millibit: the rounding of the shown I.
constexpr double kShownIRounding = 0.005;

constexpr std::array<std::size_t, 3> kShape = {2, 2, 2};

}  // namespace

ConvergedTest TestWithConvergedFit(std::span<const std::string_view, 8> entries,
                                   std::string_view decimalSeparator, double windowBits,
                                   std::string_view outputSeparator)
{
    ConvergedTest test;
    std::array<double, 8> cells;
    for (std::size_t cell = 0; cell < 8; ++cell) {
        // The Run has read every entry, so none fails here.
        const double value = measures::ReadCellEntryDouble(entries[cell], decimalSeparator,
                                                           measures::kCellCodes[cell]);
        if (value < 0.0) {
            test.error = "The test needs entries of zero or more; the entry for " +
                         std::string(measures::kCellCodes[cell]) + " (" +
                         measures::QuotedEntry(entries[cell]) + ") is negative.";
            return test;
        }
        test.wholeEntries = test.wholeEntries && std::trunc(value) == value;
        cells[cell] = value;
    }
    // One per thread, so that its buffers serve every row the thread computes.
    thread_local engine::InteractionOfShape interactionOfShape(kShape);
    engine::Interaction interaction;
    try {
        interaction = interactionOfShape.Compute(cells);
    } catch (const engine::TableError& error) {
        test.error = error.what();
        return test;
    }
    if (!interaction.i) {
        test.error = interaction.fitError;
        return test;
    }
    const engine::LikelihoodRatioTest ratio =
        engine::TestNoInteraction(interaction.total, *interaction.i, kShape);
    test.columns = {ShortestText(interaction.total, outputSeparator),
                    SignificantText(ratio.g2, outputSeparator), std::to_string(ratio.df),
                    SignificantText(ratio.p, outputSeparator)};
    // The shown I is what a reader takes: it must be the converged I's own hundredth.
    const double convergedMillibits = *interaction.i * 1000.0;
    const double shownMillibits = measures::RoundToHundredths(windowBits * 1000.0);
    if (std::fabs(shownMillibits - convergedMillibits) > kShownIRounding) {
        test.differingMillibits = convergedMillibits;
    }
    return test;
}

}  // namespace batch
