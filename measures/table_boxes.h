#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "measures/cells.h"
#include "measures/measures.h"

namespace measures {

// The Run's two operations over the eight texts of cells 000 to 111, keeping each result text
// that the Run writes: how the batch command, the page and the method page's example hand a
// table to the Run. The texts must outlive the boxes.
class TableBoxes : public Boxes {
public:
    explicit TableBoxes(std::span<const std::string_view, 8> entries000To111)
    {
        std::copy(entries000To111.begin(), entries000To111.end(), entries_.begin());
    }

    std::string EntryBoxText(std::string_view cellCode) override
    {
        return std::string(entries_[CellIndex(cellCode)]);
    }

    void SetResultBoxText(Measure measure, std::string_view text) override
    {
        results_[static_cast<int>(measure)] = std::string(text);
    }

    // T, I, R; empty where the Run wrote nothing.
    const std::array<std::optional<std::string>, 3>& Results() const { return results_; }

private:
    std::array<std::string_view, 8> entries_;
    std::array<std::optional<std::string>, 3> results_;
};

}  // namespace measures
