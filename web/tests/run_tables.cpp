// Runs tables read from standard input, one a line: the decimal separator, a space, then the
// eight entries of cells 000 to 111 as a pasted spreadsheet row. Prints per table the texts
// the Run wrote to T, I and R ("-" where it wrote none) and the message of a failed Run, tab
// separated: the native side of the comparison with the page's module (compare_tables.mjs).
#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "measures/cells.h"
#include "measures/measures.h"
#include "measures/pasted_row.h"

namespace {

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

    const std::array<std::optional<std::string>, 3>& Results() const { return results_; }

private:
    std::array<std::string, 8> entries_;
    std::array<std::optional<std::string>, 3> results_;  // T, I, R
};

}  // namespace

int main()
{
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const auto entries = line.size() >= 2 && line[1] == ' '
                                 ? measures::SplitPastedRow(std::string_view(line).substr(2))
                                 : std::nullopt;
        if (!entries) {
            std::cerr << "run_tables: line " << number << " is not a table\n";
            return 2;
        }
        TableBoxes boxes(*entries);
        std::string error;
        try {
            measures::RunMeasures(boxes, line.substr(0, 1));
        } catch (const measures::RunError& failure) {
            error = failure.what();
        }
        for (const auto& result : boxes.Results()) std::cout << result.value_or("-") << '\t';
        std::cout << error << '\n';
    }
}
