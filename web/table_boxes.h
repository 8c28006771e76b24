#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "measures/cells.h"
#include "measures/measures.h"

// The Run's two operations over eight texts, those of cells 000 to 111, keeping each result
// text that the Run writes. The page's module and its native counterpart both run tables so.
class TableBoxes : public measures::Boxes {
public:
    explicit TableBoxes(std::array<std::string, 8> entries000To111)
        : entries_(std::move(entries000To111))
    {
    }

    std::string EntryBoxText(std::string_view cellCode) override
    {
        return entries_[measures::CellIndex(cellCode)];
    }

    void SetResultBoxText(measures::Measure measure, std::string_view text) override
    {
        results_[static_cast<int>(measure)] = std::string(text);
    }

    // T, I, R; empty where the Run wrote nothing.
    const std::array<std::optional<std::string>, 3>& Results() const { return results_; }

private:
    std::array<std::string, 8> entries_;
    std::array<std::optional<std::string>, 3> results_;
};
