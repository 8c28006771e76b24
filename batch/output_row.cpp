#include "batch/output_row.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "batch/likelihood_ratio.h"
#include "measures/measures.h"
#include "measures/table_boxes.h"

namespace batch {
namespace {

constexpr std::size_t kValueFields = 8;

// RFC 4180: a field holding the delimiter, a quote or a line break is quoted, its quotes doubled.
void AppendField(std::string_view field, char delimiter, std::string& out)
{
    const bool needsQuotes =
        field.find_first_of(std::string{delimiter, '"', '\n', '\r'}) != std::string_view::npos;
    if (!needsQuotes) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A number as to_chars writes it, with the row's decimal separator.
std::string WithSeparator(const char* begin, const char* end, std::string_view decimalSeparator)
{
    std::string text;
    for (const char* c = begin; c != end; ++c) {
        if (*c == '.') {
            text += decimalSeparator;
        } else {
            text += *c;
        }
    }
    return text;
}

// N as the shortest text that reads back as the same single.
std::string TotalText(float total, std::string_view decimalSeparator)
{
    std::array<char, 32> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), total).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

// Ten significant digits: G2 compares with another statistics program to six.
std::string StatisticText(double value, std::string_view decimalSeparator)
{
    std::array<char, 32> digits;
    const auto end =
        std::to_chars(digits.begin(), digits.end(), value, std::chars_format::general, 10).ptr;
    return WithSeparator(digits.begin(), end, decimalSeparator);
}

std::string FieldCountError(std::size_t count, bool labels)
{
    return "The row has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
           "; a row needs " +
           (labels ? "9: a label and the eight values." : "8: the eight values.");
}

}  // namespace

std::string OutputHeader(const RowFormat& format)
{
    std::string names = "line";
    if (format.labels) names += ",label";
    names += ",T,I,R";
    if (format.test) names += ",N,G2,p";
    names += ",error\n";
    std::replace(names.begin(), names.end(), ',', format.delimiter);
    return names;
}

bool AppendOutputRow(const TableRow& row, const RowFormat& format, std::string& out)
{
    std::array<std::optional<std::string>, 3> results;  // T, I, R; empty where not written
    std::array<std::string, 3> test;                    // N, G2, p
    std::string error;

    const std::size_t needed = kValueFields + (format.labels ? 1 : 0);
    if (row.unterminatedQuote) {
        error = "A quoted field is not closed before the end of the input.";
    } else if (row.fields.size() != needed) {
        error = FieldCountError(row.fields.size(), format.labels);
    } else {
        measures::TableBoxes boxes(row.fields.last<kValueFields>());
        measures::RunFigures figures;
        try {
            measures::RunMeasures(boxes, format.decimalSeparator, figures);
            if (format.test) {
                const LikelihoodRatio ratio =
                    TestInteraction(figures.total, figures.interactionBits);
                test = {TotalText(figures.total, format.decimalSeparator),
                        StatisticText(ratio.g2, format.decimalSeparator),
                        StatisticText(ratio.p, format.decimalSeparator)};
            }
        } catch (const measures::RunError& runError) {
            error = runError.what();
        }
        results = boxes.Results();
    }

    const char delimiter = format.delimiter;
    if (row.line) out += std::to_string(*row.line);
    if (format.labels) {
        out += delimiter;
        if (!row.fields.empty()) AppendField(row.fields.front(), delimiter, out);
    }
    for (const std::optional<std::string>& result : results) {
        out += delimiter;
        if (result) out += *result;
    }
    if (format.test) {
        for (const std::string& figure : test) {
            out += delimiter;
            out += figure;
        }
    }
    out += delimiter;
    AppendField(error, delimiter, out);
    out += '\n';
    return error.empty();
}

}  // namespace batch
