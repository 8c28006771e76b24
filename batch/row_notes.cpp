#include "batch/row_notes.h"

namespace batch {
namespace {

constexpr long kDifferingRowsNamed = 10;

}  // namespace

RowNotes::RowNotes(std::FILE* messages) : messages_(messages) {}

void RowNotes::Note(const std::string& where, const RowOutcome& outcome)
{
    // The counter grows for every differing row, also past ten, so that Finish can tell how many
    // were not named.
    if (outcome.differingI && ++differing_ <= kDifferingRowsNamed) {
        std::fprintf(messages_,
                     "threeway-measures: %s: I is %s millibits from the window's fit, %.6g "
                     "from the fit run to convergence\n",
                     where.c_str(), outcome.differingI->shown.c_str(),
                     outcome.differingI->convergedMillibits);
    }
    if (!outcome.wholeEntries && !countsNoted_) {
        countsNoted_ = true;
        std::fprintf(messages_,
                     "threeway-measures: the likelihood-ratio test assumes counts, but some "
                     "entries are not whole numbers (the first at %s)\n",
                     where.c_str());
    }
}

void RowNotes::Finish()
{
    // For example, with 13 differing rows, 10 were named and this reports 3 more.
    if (differing_ > kDifferingRowsNamed) {
        std::fprintf(messages_,
                     "threeway-measures: %ld more rows where the window's I differs from the "
                     "converged one by more than half a hundredth of a millibit\n",
                     differing_ - kDifferingRowsNamed);
    }
}

}  // namespace batch
