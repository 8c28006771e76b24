#include "batch/table_measures.h"

#include <bit>
#include <cmath>
#include <vector>

#include "batch/converged_test.h"
#include "batch/number_text.h"
#include "batch/table_layout.h"
#include "batch/table_statistic.h"
#include "engine/information.h"
#include "engine/likelihood_ratio.h"
#include "measures/entry.h"
#include "measures/measures.h"
#include "measures/table_boxes.h"

namespace batch {
namespace {

// The only shape the Run takes; CodeFor compares whole shapes, so its length of three counts as
// well.
constexpr std::array<std::size_t, 3> kWindowShape = {2, 2, 2};

// A result text of the Run put in the output's decimal separator: it holds no other
// punctuation.
void ToSeparator(std::string& text, std::string_view from, std::string_view to)
{
    // Replaces the first separator only: "-1.22" with "." to "," becomes "-1,22".
    if (from == to) return;
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
}

TableTexts WindowTexts(std::span<const std::string_view, 8> entries, const TextSettings& settings)
{
    TableTexts texts;
    measures::TableBoxes boxes(entries);
    measures::RunFigures figures;
    try {
        measures::RunMeasures(boxes, settings.entrySeparator, figures);
    } catch (const measures::RunError& runError) {
        texts.error = runError.what();
    }
    for (std::size_t k = 0; k < texts.results.size(); ++k) {
        if (const auto& result = boxes.Results()[k]) {
            ToSeparator(texts.results[k].emplace(*result), settings.entrySeparator,
                        settings.outputSeparator);
        }
    }
    if (settings.test && texts.error.empty()) {
        ConvergedTest converged = TestWithConvergedFit(
            entries, settings.entrySeparator, figures.interactionBits, settings.outputSeparator);
        texts.test = std::move(converged.columns);
        texts.error = std::move(converged.error);
        texts.wholeEntries = converged.wholeEntries;
        if (converged.differingMillibits) {
            texts.differingI = {*texts.results[1], *converged.differingMillibits};
        }
    }
    return texts;
}

TableTexts EngineTexts(const engine::Table& table, const TextSettings& settings)
{
    TableTexts texts;
    engine::Information information;
    try {
        information = engine::ComputeInformation(table);
    } catch (const engine::TableError& error) {
        texts.error = error.what();
        return texts;
    }
    const std::string_view separator = settings.outputSeparator;
    texts.tMillibits = information.t * 1000.0;
    texts.results[0] = HundredthsText(information.t * 1000.0, separator);
    if (!information.i) {
        texts.error = information.fitError;
        return texts;
    }
    texts.results[1] = HundredthsText(*information.i * 1000.0, separator);
    texts.results[2] = HundredthsText(*information.r * 1000.0, separator);
    if (settings.test) {
        const engine::LikelihoodRatioTest ratio =
            engine::TestNoInteraction(information.total, *information.i, table.shape);
        texts.test = {ShortestText(information.total, separator),
                      SignificantText(ratio.g2, separator), std::to_string(ratio.df),
                      SignificantText(ratio.p, separator)};
        // Starts true and turns false at the first cell with a fraction: cells 3, 0.5 give false.
        for (const double count : table.cells) {
            texts.wholeEntries = texts.wholeEntries && std::trunc(count) == count;
        }
    }
    return texts;
}

}  // namespace

// std::equal with four iterators also requires equal lengths, so {2,2} and {2,2,2,2} go to the
// engine even with categories 0 and 1.
MeasuresCode CodeFor(std::span<const std::size_t> shape, bool categoriesZeroAndOne)
{
    const bool windowShape =
        std::equal(shape.begin(), shape.end(), kWindowShape.begin(), kWindowShape.end());
    return windowShape && categoriesZeroAndOne ? MeasuresCode::WindowRun : MeasuresCode::Engine;
}

TableTexts MeasureEntries(std::span<const std::string_view> entries, const TextSettings& settings)
{
    // The number of entries is a power of two, so its trailing zeros are the dimensions: 8 gives
    // 3, 16 gives 4.
    const auto dimensions = static_cast<std::size_t>(std::countr_zero(entries.size()));
    // No allocation on the way to the Run: a million rows of eight cells come this way.
    std::array<std::size_t, engine::kMaxDimensions> binary;
    binary.fill(2);
    // Entries in code order have categories 0 and 1, hence true; eight entries take the Run with
    // their texts unparsed.
    if (CodeFor(std::span(binary).first(dimensions), true) == MeasuresCode::WindowRun) {
        return WindowTexts(entries.first<8>(), settings);
    }
    engine::Table table{std::vector<std::size_t>(dimensions, 2), {}};
    table.cells.reserve(entries.size());
    for (std::size_t cell = 0; cell < entries.size(); ++cell) {
        // BinaryCellCode(5, 4) gives "0101", the name the messages use.
        const std::string code = BinaryCellCode(cell, dimensions);
        TableTexts refused;
        // The first entry that does not read as a number ends the row with only its error, and
        // nothing is computed.
        try {
            table.cells.push_back(
                measures::ReadCellEntryDouble(entries[cell], settings.entrySeparator, code));
        } catch (const measures::RunError& error) {
            refused.error = error.what();
            return refused;
        }
        // The engine path refuses negatives here; the Run path gets its texts as they are.
        if (table.cells.back() < 0.0) {
            refused.error = "Negative entry: the entry for " + code + " (" +
                            measures::QuotedEntry(entries[cell]) +
                            ") is below zero; entries are counts or frequencies.";
            return refused;
        }
    }
    return EngineTexts(table, settings);
}

TableTexts MeasureCounts(const engine::Table& counts, bool categoriesZeroAndOne,
                         const TextSettings& settings)
{
    if (CodeFor(counts.shape, categoriesZeroAndOne) == MeasuresCode::Engine) {
        return EngineTexts(counts, settings);
    }
    // The Run reads texts: the shortest that read back as the same counts.
    std::array<std::string, 8> texts;
    std::array<std::string_view, 8> entries;
    for (std::size_t cell = 0; cell < 8; ++cell) {
        texts[cell] = ShortestText(counts.cells[cell], ".");
        entries[cell] = texts[cell];
    }
    TableTexts measured = WindowTexts(entries, {".", settings.outputSeparator, settings.test});
    // The Run gives only texts, so the unrounded T comes from TableStatistic, and only when the
    // Run gave T.
    if (measured.results[0]) {
        if (const auto numbers = TableStatistic(counts.cells)) measured.tMillibits = (*numbers)[0];
    }
    return measured;
}

std::optional<engine::Estimates> MeasureNumbers(const engine::Table& counts,
                                                bool categoriesZeroAndOne)
{
    if (CodeFor(counts.shape, categoriesZeroAndOne) == MeasuresCode::WindowRun) {
        return TableStatistic(counts.cells);
    }
    try {
        const engine::Information information = engine::ComputeInformation(counts);
        if (!information.i) return std::nullopt;
        return engine::Estimates{information.t * 1000.0, *information.i * 1000.0,
                                 *information.r * 1000.0};
    } catch (const engine::TableError&) {
        return std::nullopt;
    }
}

}  // namespace batch
