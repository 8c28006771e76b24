// Prints the worked example of docs/method.md, the entries 10 to 80, as Markdown: every number
// comes from the library's own steps, and the whole Run must give the same texts.
#include <array>
#include <cstdio>
#include <string>

#include "measures/cells.h"
#include "measures/entropy.h"
#include "measures/fit.h"
#include "measures/measures.h"
#include "measures/rounding.h"
#include "measures/table_boxes.h"

namespace {

using measures::CellIndex;
using measures::kCellCodes;

// Each entry is indexed by CellIndex of its cell code. The same strings feed both ReadEntry below
// and TableBoxes, so the hand-traced steps and the Run start from identical input.
constexpr std::array<std::string_view, 8> kEntries = {"10", "20", "30", "40",
                                                      "50", "60", "70", "80"};

// Enough digits to give back the same single or double: the page shows the exact values.
std::string Digits(float value)
{
    char text[32];
    // Nine significant digits are enough to read back the same single, and seventeen are enough
    // for a double. This lets the page show values that reproduce exactly.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
std::string Digits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The text the Run wrote for a measure.
std::string Shown(const measures::TableBoxes& boxes, measures::Measure measure)
{
    // A result that the Run left unset reads as the empty string.
    return boxes.Results()[static_cast<int>(measure)].value_or("");
}

// Pairs each entropy's label with its value, so that the printed table keeps the order in which
// the entropies are formed.
struct Entropy {
    const char* name;
    double bits;
};

}  // namespace

int main()
{
    measures::CellTable cells{};
    for (const std::string_view code : kCellCodes) {
        // The decimal separator passed is "." for every entry.
        cells[CellIndex(code)] = measures::ReadEntry(kEntries[CellIndex(code)], ".");
    }
    const measures::ProbabilityTable p = measures::BuildProbabilityTable(cells);
    const measures::Entropies h = measures::ComputeEntropies(p);
    const Entropy entropies[7] = {{"H(ABC)", h.abc}, {"H(BC)", h.bc}, {"H(AB)", h.ab},
                                  {"H(AC)", h.ac},   {"H(B)", h.b},   {"H(C)", h.c},
                                  {"H(A)", h.a}};
    const double t = measures::ComputeT(p);
    const measures::FitTable fit = measures::FitPairwiseModel(p);
    const double i = measures::ComputeI(fit);

    measures::TableBoxes boxes(kEntries);
    measures::RunMeasures(boxes);
    // The same millibit rounding and formatting are applied to the values computed here, so the
    // texts can be compared with what the Run wrote.
    const double shownT = measures::RoundToHundredths(t * 1000.0);
    const double shownI = measures::RoundToHundredths(i * 1000.0);
    // On any mismatch the tool exits with status 1 before printing anything. The page therefore
    // never shows numbers that disagree with the Run.
    if (Shown(boxes, measures::Measure::T) != measures::FormatResult(shownT, ".") ||
        Shown(boxes, measures::Measure::I) != measures::FormatResult(shownI, ".")) {
        std::fprintf(stderr, "method_example: the steps shown do not give the Run's results\n");
        return 1;
    }

    // fit.passes is a long, hence %ld.
    std::printf("Entries (total N = %s), probabilities and the fitted table (%ld passes):\n\n",
                Digits(measures::TotalOfEntries(cells)).c_str(), fit.passes);
    std::printf("| Cell | Entry | Probability p (single) | Fitted q (double) |\n");
    std::printf("|---|--:|--:|--:|\n");
    for (const std::string_view code : kCellCodes) {
        const int cell = CellIndex(code);
        // The cell code is a string_view and may not end in a null, so its length is passed with
        // %.*s. The views in kEntries come from literals, so their data() can go straight to %s.
        std::printf("| %.*s | %s | %s | %s |\n", static_cast<int>(code.size()), code.data(),
                    kEntries[cell].data(), Digits(p[cell]).c_str(),
                    Digits(fit.estimate[cell]).c_str());
    }
    std::printf("\nThe seven entropies, in the order they are formed:\n\n");
    std::printf("| Entropy | Bits |\n|---|--:|\n");
    for (const Entropy& entropy : entropies) {
        std::printf("| %s | %s |\n", entropy.name, Digits(entropy.bits).c_str());
    }
    std::printf("\nResults:\n\n");
    std::printf("| Measure | Bits | Millibits | Shown |\n|---|--:|--:|--:|\n");
    std::printf("| T | %s | %s | %s |\n", Digits(t).c_str(), Digits(t * 1000.0).c_str(),
                Shown(boxes, measures::Measure::T).c_str());
    std::printf("| I | %s | %s | %s |\n", Digits(i).c_str(), Digits(i * 1000.0).c_str(),
                Shown(boxes, measures::Measure::I).c_str());
    // R is shown only as the Run's text, without bits or millibits.
    std::printf("| R = shown T + shown I | | | %s |\n", Shown(boxes, measures::Measure::R).c_str());
    return 0;
}
