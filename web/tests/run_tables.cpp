// Runs tables read from standard input, one a line: the decimal separator, a space, then the
// eight entries of cells 000 to 111 as a pasted spreadsheet row. Prints per table the texts
// the Run wrote to T, I and R ("-" where it wrote none) and the message of a failed Run, tab
// separated: the native side of the comparison with the page's module (compare_tables.mjs).
#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "measures/measures.h"
#include "measures/pasted_row.h"
#include "measures/table_boxes.h"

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
        std::array<std::string_view, 8> texts;
        std::copy(entries->begin(), entries->end(), texts.begin());
        measures::TableBoxes boxes(texts);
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
