/*
 * Turns the command's arguments into a CommandLine. CLI11 parses them into local strings, and this
 * code then checks and converts each option's text itself, so that a mistake reads as one message
 * naming the option and what it takes. After parsing, ParseCommandLine converts in a fixed order:
 * delimiter, decimal separator, skipped lines, the options that need --dims or --bootstrap, then
 * the bootstrap settings and the long input. Every failure is either a UsageError or a CLI11
 * ParseError. Both are caught at the end, printed to standard error with a pointer to --help, and
 * returned as kUsageOrInputError; --help and --version return CLI11's exit code instead.
 */
#include "batch/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "batch/table_layout.h"
#include "engine/bootstrap.h"
#include "engine/table.h"

namespace batch {
namespace {

// A mistake on the command line, in the user's words.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds no escaping, so a quote inside the text shows as it is.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What each option with a value takes, for the messages.
constexpr std::pair<std::string_view, std::string_view> kValuesTaken[] = {
    {"--delimiter", "\",\", \";\" or \"tab\""},
    {"--decimal-separator", "\".\" or \",\""},
    {"--skip-lines", "a number of lines, 0 or more"},
    {"--dims", "2 to 8 column names separated by commas"},
    {"--count", "a column name"},
    {"--by", "column names separated by commas"},
    {"--bootstrap", "a whole number of resamples"},
    {"--confidence", "a level between 0 and 1, such as 0.95"},
    {"--seed", "a whole number, 0 or more"},
    {"--interval", "\"percentile\" or \"bca\""},
};

// Scans the table in order. An option missing from kValuesTaken gets the generic "a value", so a
// new option that takes a value needs an entry there to get a precise message.
std::string ValuesTaken(std::string_view option)
{
    for (const auto& [name, values] : kValuesTaken) {
        if (name == option) return std::string(values);
    }
    return "a value";
}

// "--OPTION takes WHAT IT TAKES, not "TEXT"".
UsageError NotTaken(std::string_view option, std::string_view text)
{
    return UsageError(std::string(option) + " takes " + ValuesTaken(option) + ", not " +
                      Quoted(text));
}

char DelimiterNamed(const std::string& name)
{
    // Only these exact texts are taken; a literal tab character or a word such as "comma" is
    // refused.
    if (name == "," || name == ";") return name[0];
    if (name == "tab") return '\t';
    throw NotTaken("--delimiter", name);
}

long LineCount(const std::string& text)
{
    // At most nine digits keeps the value under a billion, so stol cannot overflow even a 32-bit
    // long. Signs, spaces and empty text are refused before stol, which would otherwise accept a
    // leading sign or leading space.
    const bool digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw NotTaken("--skip-lines", text);
    return std::stol(text);
}

// The whole text as a number of type Number, or a usage error naming the option.
template <class Number>
Number NumberOf(std::string_view option, const std::string& text)
{
    Number value{};
    // from_chars takes no leading space or plus sign and does not depend on the locale. The end
    // check refuses trailing text such as "10x" or "0.95 ", where from_chars would stop early. A
    // value out of the type's range gives an error code, not errc().
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw NotTaken(option, text);
    }
    return value;
}

// The engine's sentence on the settings, as the tail of a usage message.
std::string AsClause(std::string sentence)
{
    // Lowercasing the first letter and dropping a final period lets the sentence follow a colon
    // mid-message: "Abc is too large." becomes "abc is too large".
    if (!sentence.empty()) sentence[0] = static_cast<char>(std::tolower(sentence[0]));
    if (sentence.ends_with('.')) sentence.pop_back();
    return sentence;
}

engine::BootstrapSettings BootstrapNamed(const std::string& resamples,
                                         const std::optional<std::string>& confidence,
                                         const std::optional<std::string>& seed,
                                         const std::optional<std::string>& interval)
{
    // The resample text is converted first, so text that is not a number is refused here, before
    // the range check in SettingsError sees any value.
    engine::BootstrapSettings settings{NumberOf<long>("--bootstrap", resamples)};
    if (confidence) settings.confidence = NumberOf<double>("--confidence", *confidence);
    if (seed) settings.seed = NumberOf<std::uint64_t>("--seed", *seed);
    if (interval) {
        // Only "bca" changes the kind; "percentile" leaves the kind the settings were built with,
        // and any other text is refused.
        if (*interval == "bca") {
            settings.kind = engine::IntervalKind::Bca;
        } else if (*interval != "percentile") {
            throw NotTaken("--interval", *interval);
        }
    }
    if (const std::string error = engine::SettingsError(settings); !error.empty()) {
        // SettingsError's sentence does not say which option caused it. A resample count outside
        // kMinResamples..kMaxResamples is blamed on --bootstrap, and any other error on
        // --confidence.
        const bool resamplesAtFault = settings.resamples < engine::kMinResamples ||
                                      settings.resamples > engine::kMaxResamples;
        throw UsageError(resamplesAtFault
                             ? "--bootstrap " + Quoted(resamples) + ": " + AsClause(error)
                             : "--confidence " + Quoted(*confidence) + ": " + AsClause(error));
    }
    return settings;
}

// "a, b,c" -> {"a", "b", "c"}; refuses an empty name.
std::vector<std::string> ColumnNames(std::string_view option, const std::string& text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        // find gives npos once no comma is left, and min turns that into the text's end, so the
        // last name runs to the end. For example, "a, b,c" gives "a", then " b" trimmed to "b",
        // then "c". "a,,b" or a trailing comma yields an empty name and is refused.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view name =
            TrimmedText(std::string_view(text).substr(start, end - start));
        if (name.empty()) throw NotTaken(option, text);
        names.emplace_back(name);
        if (end == text.size()) return names;
        start = end + 1;
    }
}

// The long input that --dims, --count and --by ask for; each column in one role once.
LongInput LongInputNamed(const std::string& dims, const std::optional<std::string>& count,
                         const std::optional<std::string>& by)
{
    // Starts with no count column and no groups; each is filled in only when its option was given.
    LongInput input{ColumnNames("--dims", dims), std::nullopt, {}};
    // A dimension count outside engine::kMinDimensions..engine::kMaxDimensions is refused with the
    // whole --dims text.
    if (input.dimensions.size() < engine::kMinDimensions ||
        input.dimensions.size() > engine::kMaxDimensions) {
        throw NotTaken("--dims", dims);
    }
    if (count) {
        const std::vector<std::string> names = ColumnNames("--count", *count);
        // A comma list such as "--count n,m" yields two names and is refused as a whole.
        if (names.size() != 1) throw NotTaken("--count", *count);
        input.count = names.front();
    }
    if (by) input.groups = ColumnNames("--by", *by);
    // Lists each column with the option that named it, in the order dims, count, by. The pairwise
    // scan stops at the first repeat: "--dims a,b --by a" gives "by both --dims and --by", and
    // "--dims a,a" gives "twice by --dims".
    std::vector<std::pair<std::string, std::string>> named;  // name, option
    for (const std::string& name : input.dimensions) named.emplace_back(name, "--dims");
    if (input.count) named.emplace_back(*input.count, "--count");
    for (const std::string& name : input.groups) named.emplace_back(name, "--by");
    for (std::size_t k = 0; k < named.size(); ++k) {
        for (std::size_t j = 0; j < k; ++j) {
            if (named[j].first != named[k].first) continue;
            const std::string where =
                named[j].second == named[k].second
                    ? "twice by " + named[k].second
                    : "by both " + named[j].second + " and " + named[k].second;
            throw UsageError("the column " + Quoted(named[k].first) + " is named " + where +
                             "; each column has one role");
        }
    }
    return input;
}

// CLI11's own messages name its internals; these name the option and what it takes.
std::string PlainMessage(const CLI::ParseError& error, const CLI::App& app,
                         const CLI::Option& cells, const std::vector<std::string>& files)
{
    const std::string what = error.what();
    // Arguments that CLI11 left unparsed are checked first, since the error it raised may follow
    // from them. Only the first one is named: as an unknown option if it starts with "-",
    // otherwise as an unexpected argument.
    if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
        const std::string& extra = extras.front();
        return (extra.starts_with("-") ? "unknown option " : "unexpected argument ") +
               Quoted(extra);
    }
    // --cells excludes both the files and --dims. With no files given, the clash can only be with
    // --dims.
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        if (files.empty())
            return "--cells gives the eight values of one table and cannot go with --dims";
        return "--cells takes the eight values of one table and no FILE can go with it, not " +
               Quoted(files.front());
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // Counts the values --cells actually received: "--cells 1 2 3" gives "not 3 values", and a
        // single value gives "not 1 value".
        if (what.starts_with("--cells")) {
            const std::size_t got = cells.results().size();
            return "--cells takes the eight values of cells 000 to 111, not " +
                   std::to_string(got) + (got == 1 ? " value" : " values");
        }
        // For other mismatches, the text before the first colon of CLI11's message is taken as the
        // option name, which ValuesTaken then looks up.
        const std::string option = what.substr(0, what.find(':'));
        return option + " needs a value: " + ValuesTaken(option);
    }
    return what;
}

}  // namespace

std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv)
{
    // The first string is the --help description, and the second is the program's name.
    CLI::App app{
        "Computes T, I and R in millibits for every table of the files (standard input when none "
        "is given or a FILE is -). Each row is a binary table: the eight cells 000 to 111, after "
        "an optional label, or the cells that a header row names by their codes, 2^n codes of "
        "n = 2 to 8 binary dimensions (0000 to 1111 for four). With --dims the rows are long "
        "input instead: each row is one combination of categories, and the rows of all files "
        "together make one table, or one per group with --by (each file's header names its "
        "columns). A 2x2x2 table of categories 0 and 1 gets the window's texts, from the "
        "window's code; every other table is computed in double precision, its fit run to "
        "convergence, and the output says its shape (3x4x2). Files may be UTF-8 or UTF-16.",
        "threeway-measures"};
    // Asking for the version makes parse throw CLI::Success, which the handler at the end passes
    // to app.exit.
    app.set_version_flag("--version", "1.00");

    CommandLine line;
    TableSettings& settings = line.settings;
    // Options with values are read into raw strings and converted only after the parse, so each
    // conversion can give this file's own message.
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
                 "it holds the codes of 2 to 8 binary dimensions, 000 to 111 for three, in any "
                 "order; always so with --dims)");
    CLI::Option* skipOption =
        app.add_option("--skip-lines", skipLines,
                       "Skip the first N lines of each file (a title above the table); lines "
                       "that begin with # are always skipped")
            ->type_name("N");
    app.add_flag("--bom", settings.byteOrderMark,
                 "Write a UTF-8 byte-order mark first, for spreadsheets that need it to read "
                 "labels beyond ASCII");
    // expected(8) makes CLI11 require exactly eight values; allow_extra_args(false) stops it from
    // taking further arguments into --cells.
    CLI::Option* cells =
        app.add_option("--cells", line.cells, "One table from the command line instead of files")
            ->expected(8)
            ->allow_extra_args(false)
            ->type_name("V000 V001 V010 V011 V100 V101 V110 V111")
            ->excludes(files);
    std::string dims;
    std::string count;
    std::string by;
    CLI::Option* dimsOption =
        app.add_option("--dims", dims,
                       "Long input: the header's columns, 2 to 8, whose categories (each a "
                       "column's trimmed text, never empty) make the table's dimensions; each "
                       "row is one record of a combination, or as many as --count says")
            ->type_name("COL,COL[,...]")
            ->excludes(cells);
    CLI::Option* countOption =
        app.add_option("--count", count,
                       "With --dims: the column of each row's count, read as a value (empty is "
                       "0; negative or not a number is an error of the row's group)")
            ->type_name("COL");
    CLI::Option* byOption =
        app.add_option("--by", by,
                       "With --dims: one table per group of rows with the same texts in these "
                       "columns, in the order of their first rows, then the table of all groups "
                       "pooled (the columns read (all)); the column share gives each group's "
                       "N/N(all) times its T, and for the pooled table what its T holds beyond "
                       "the groups' shares: the T that arises only between the groups")
            ->type_name("COL[,COL...]");
    std::string resamples;
    std::string confidence;
    std::string seed;
    std::string interval;
    CLI::Option* bootstrapOption =
        app.add_option("--bootstrap", resamples,
                       "Add bootstrap intervals T_low, T_high, I_low, I_high, R_low and R_high "
                       "from B resamples (100 to 1000000) of the same N drawn from the table's "
                       "proportions; needs counts. Each table draws from a generator seeded by "
                       "--seed and its stream: a row's line, plus 2^40 times its file's place "
                       "among the files (from 0); a group's number in the order of first rows "
                       "(from 1), the pooled table 0")
            ->type_name("B");
    CLI::Option* confidenceOption =
        app.add_option("--confidence", confidence,
                       "With --bootstrap: the intervals' confidence level, between 0 and 1 "
                       "(default 0.95)")
            ->type_name("C");
    CLI::Option* seedOption =
        app.add_option("--seed", seed,
                       "With --bootstrap: the seed of the resamples, a whole number (default 1)")
            ->type_name("S");
    CLI::Option* intervalOption =
        app.add_option("--interval", interval,
                       "With --bootstrap: \"percentile\" (the default), the quantiles of the "
                       "resampled values, or \"bca\", bias-corrected and accelerated, which "
                       "falls short of its level near T = 0")
            ->type_name("KIND");
    app.add_flag("--test", settings.test,
                 "Add N, the likelihood-ratio statistic G2 of the model without n-way "
                 "interaction, its degrees of freedom df and p (chi-square), from the fit run to "
                 "convergence; assumes counts");

    try {
        app.parse(argc, argv);
        // Conversions run only for options that were given, so TableSettings keeps its own values
        // for the rest.
        if (delimiterOption->count() > 0) settings.delimiter = DelimiterNamed(delimiter);
        if (separatorOption->count() > 0) {
            if (decimalSeparator != "." && decimalSeparator != ",") {
                throw NotTaken("--decimal-separator", decimalSeparator);
            }
            settings.decimalSeparator = decimalSeparator;
        }
        // Compares the settings as they stand after both options are applied, whether each came
        // from the command line or was left at its default.
        if (settings.delimiter == ',' && settings.decimalSeparator == ",") {
            throw UsageError(
                "--decimal-separator \",\" needs --delimiter \";\" or \"tab\": a "
                "comma cannot separate both the fields and the decimals");
        }
        // The skip count is converted only here, after the separator check, so a bad delimiter is
        // reported before a bad line count.
        if (skipOption->count() > 0) settings.skipLines = LineCount(skipLines);
        // Throws for the first option in the list that was given while the needed one was not, for
        // example "--by needs --dims: it names a column of long input".
        const auto need = [](std::initializer_list<const CLI::Option*> options,
                             const CLI::Option* needed, const std::string& why) {
            for (const CLI::Option* option : options) {
                if (option->count() > 0 && needed->count() == 0) {
                    throw UsageError(option->get_name() + " needs " + needed->get_name() + ": " +
                                     why);
                }
            }
        };
        need({countOption, byOption}, dimsOption, "it names a column of long input");
        need({confidenceOption, seedOption, intervalOption}, bootstrapOption,
             "it sets its intervals");
        // Passes an option's text only when the option was given, so an explicit empty value is
        // kept apart from an option left out.
        const auto given = [](const CLI::Option* option, const std::string& value) {
            return option->count() > 0 ? std::optional(value) : std::nullopt;
        };
        // Bootstrap settings are converted before the long input, so when both are wrong the
        // bootstrap error is the one reported.
        if (bootstrapOption->count() > 0) {
            settings.bootstrap =
                BootstrapNamed(resamples, given(confidenceOption, confidence),
                               given(seedOption, seed), given(intervalOption, interval));
        }
        if (dimsOption->count() > 0) {
            settings.longInput =
                LongInputNamed(dims, given(countOption, count), given(byOption, by));
        }
    } catch (const CLI::Success& success) {
        // app.exit prints the help or version text and returns CLI11's exit code as the int of the
        // variant.
        return app.exit(success);  // --help, --version
    } catch (const CLI::ParseError& error) {
        // The file list is passed along so that an exclusion error can name the first FILE that
        // clashed with --cells.
        std::fprintf(stderr, "threeway-measures: %s (see --help)\n",
                     PlainMessage(error, app, *cells, line.files).c_str());
        return kUsageOrInputError;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "threeway-measures: %s (see --help)\n", error.what());
        return kUsageOrInputError;
    }
    // A CommandLine in the variant means parsing succeeded; an int means the caller should exit
    // with that code.
    return line;
}

}  // namespace batch
