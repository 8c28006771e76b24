#include "batch/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace batch {
namespace {

// A mistake on the command line, in the user's words.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What each option with a value takes, for the messages.
constexpr std::pair<std::string_view, std::string_view> kValuesTaken[] = {
    {"--delimiter", "\",\", \";\" or \"tab\""},
    {"--decimal-separator", "\".\" or \",\""},
    {"--skip-lines", "a number of lines, 0 or more"},
};

std::string ValuesTaken(std::string_view option)
{
    for (const auto& [name, values] : kValuesTaken) {
        if (name == option) return std::string(values);
    }
    return "a value";
}

char DelimiterNamed(const std::string& name)
{
    if (name == "," || name == ";") return name[0];
    if (name == "tab") return '\t';
    throw UsageError("--delimiter takes " + ValuesTaken("--delimiter") + ", not " + Quoted(name));
}

long LineCount(const std::string& text)
{
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        throw UsageError("--skip-lines takes " + ValuesTaken("--skip-lines") + ", not " +
                         Quoted(text));
    }
    return std::stol(text);
}

// CLI11's own messages name its internals; these name the option and what it takes.
std::string PlainMessage(const CLI::ParseError& error, const CLI::App& app,
                         const CLI::Option& cells, const std::vector<std::string>& files)
{
    const std::string what = error.what();
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        const std::string& extra = extras.front();
        return (extra.starts_with("-") ? "unknown option " : "unexpected argument ") +
               Quoted(extra);
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        return "--cells takes the eight values of one table and no FILE can go with it, not " +
               Quoted(files.front());
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        if (what.starts_with("--cells")) {
            const std::size_t got = cells.results().size();
            return "--cells takes the eight values of cells 000 to 111, not " +
                   std::to_string(got) + (got == 1 ? " value" : " values");
        }
        const std::string option = what.substr(0, what.find(':'));
        return option + " needs a value: " + ValuesTaken(option);
    }
    return what;
}

}  // namespace

std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv)
{
    CLI::App app{
        "Computes T, I and R in millibits, as the window shows them, for every three-way binary "
        "table of the files (standard input when none is given or a FILE is -). Each row holds "
        "the eight cells 000 to 111, after an optional label, or a header row names the columns "
        "of the cells by their codes. Files may be UTF-8 or UTF-16.",
        "threeway-measures"};
    app.set_version_flag("--version", "1.00");

    CommandLine line;
    TableSettings& settings = line.settings;
    std::string delimiter;
    std::string decimalSeparator;
    std::string skipLines;
    CLI::Option* files = app.add_option("FILE", line.files, "Tables to read, one row each");
    CLI::Option* delimiterOption =
        app.add_option("--delimiter", delimiter,
                       "The field delimiter: \",\", \";\" or \"tab\"; by default a tab if each "
                       "file's first row has one, else \";\" if it has one, else \",\"")
            ->type_name("D");
    CLI::Option* separatorOption =
        app.add_option("--decimal-separator", decimalSeparator,
                       "\".\" or \",\": the decimal separator of the values and the results, "
                       "whatever the locale; by default \",\" in a file delimited by \";\" (as a "
                       "German spreadsheet writes it) and \".\" otherwise")
            ->type_name("S");
    app.add_flag("--header", settings.header,
                 "The first row of each file names the columns (found without this option when "
                 "it holds the codes 000 to 111, in any order)");
    CLI::Option* skipOption =
        app.add_option("--skip-lines", skipLines,
                       "Skip the first N lines of each file (a title above the table); lines "
                       "that begin with # are always skipped")
            ->type_name("N");
    app.add_flag("--bom", settings.byteOrderMark,
                 "Write a UTF-8 byte-order mark first, for spreadsheets that need it to read "
                 "labels beyond ASCII");
    CLI::Option* cells =
        app.add_option("--cells", line.cells, "One table from the command line instead of files")
            ->expected(8)
            ->allow_extra_args(false)
            ->type_name("V000 V001 V010 V011 V100 V101 V110 V111")
            ->excludes(files);
    app.add_flag("--test", settings.test,
                 "Add N, the likelihood-ratio statistic G2 of the model without three-way "
                 "interaction, its degrees of freedom df and p (chi-square), from the fit run to "
                 "convergence; assumes counts");

    try {
        app.parse(argc, argv);
        if (delimiterOption->count() > 0) settings.delimiter = DelimiterNamed(delimiter);
        if (separatorOption->count() > 0) {
            if (decimalSeparator != "." && decimalSeparator != ",") {
                throw UsageError("--decimal-separator takes " + ValuesTaken("--decimal-separator") +
                                 ", not " + Quoted(decimalSeparator));
            }
            settings.decimalSeparator = decimalSeparator;
        }
        if (settings.delimiter == ',' && settings.decimalSeparator == ",") {
            throw UsageError(
                "--decimal-separator \",\" needs --delimiter \";\" or \"tab\": a "
                "comma cannot separate both the fields and the decimals");
        }
        if (skipOption->count() > 0) settings.skipLines = LineCount(skipLines);
    } catch (const CLI::Success& success) {
        return app.exit(success);  // --help, --version
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "threeway-measures: %s (see --help)\n",
                     PlainMessage(error, app, *cells, line.files).c_str());
        return kUsageOrInputError;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "threeway-measures: %s (see --help)\n", error.what());
        return kUsageOrInputError;
    }
    return line;
}

}  // namespace batch
