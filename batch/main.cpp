#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/compute_tables.h"

int main(int argc, char** argv)
{
    CLI::App app{
        "Computes T, I and R in millibits, as the window shows them, for every three-way binary "
        "table of the files (standard input when none is given or a FILE is -). Each row holds "
        "the eight cells 000 to 111, after an optional label.",
        "threeway-measures"};
    app.set_version_flag("--version", "1.00");

    std::vector<std::string> files;
    std::string delimiter;
    std::vector<std::string> cells;
    batch::TableSettings settings;
    CLI::Option* filesOption = app.add_option("FILE", files, "Tables to read, one row each");
    app.add_option(
           "--delimiter", delimiter,
           "The field delimiter: \",\", \";\" or \"tab\"; by default a tab if each file's first "
           "row has one, else \";\" if it has one, else \",\"")
        ->check(CLI::IsMember({",", ";", "tab"}).description(""))
        ->type_name("DELIMITER");
    app.add_option("--decimal-separator", settings.decimalSeparator,
                   "\".\" or \",\": the decimal separator of the values and the results, whatever "
                   "the locale")
        ->check(CLI::IsMember({".", ","}).description(""))
        ->type_name("SEPARATOR")
        ->capture_default_str();
    app.add_flag("--header", settings.header,
                 "The first row of each file names the columns (found without this option when "
                 "its value fields are 000 to 111)");
    app.add_option("--cells", cells, "One table from the command line instead of files")
        ->expected(8)
        ->allow_extra_args(false)
        ->type_name("V000 V001 V010 V011 V100 V101 V110 V111")
        ->excludes(filesOption);
    app.add_flag("--test", settings.test,
                 "Add N, the likelihood-ratio statistic G2 of the model without three-way "
                 "interaction and its p (chi-square, one degree of freedom); assumes counts");

    try {
        app.parse(argc, argv);
        if (!delimiter.empty()) settings.delimiter = delimiter == "tab" ? '\t' : delimiter[0];
        if (settings.delimiter == ',' && settings.decimalSeparator == ",") {
            throw CLI::ValidationError("--decimal-separator",
                                       "\",\" needs --delimiter \";\" or \"tab\"");
        }
    } catch (const CLI::Success& success) {
        return app.exit(success);  // --help, --version
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "threeway-measures: %s (see --help)\n", error.what());
        return batch::kUsageOrInputError;
    }

    if (!cells.empty()) return batch::ComputeCells(cells, settings, stdout, stderr);
    return batch::ComputeFiles(files, settings, stdout, stderr);
}
