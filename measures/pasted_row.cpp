#include "measures/pasted_row.h"

#include <algorithm>
#include <span>
#include <vector>

#include "measures/measures.h"

namespace measures {
namespace {

enum class Separator { None, Tab, Semicolon, LineBreak };

// A row of eight cells with its label; beyond it, splitting can stop.
constexpr std::size_t kMostFields = 9;

std::string_view WithoutTrailingLineBreak(std::string_view text)
{
    if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
    if (text.ends_with('\n') || text.ends_with('\r')) return text.substr(0, text.size() - 1);
    return text;
}

// The fields between tabs, semicolons or line breaks, or between runs of spaces when the text
// has none of those. Nothing when two kinds are mixed (a block of cells) or there are too many.
std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    if (text.find_first_of("\t;\r\n") == std::string_view::npos) {
        for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
             start = text.find_first_not_of(' ', start)) {
            const std::size_t end = std::min(text.find(' ', start), text.size());
            fields.push_back(text.substr(start, end - start));
            if (fields.size() > kMostFields) return {};
            start = end;
        }
        return fields;
    }
    Separator kind = Separator::None;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        Separator found = Separator::None;
        std::size_t width = 1;
        if (text[at] == '\t') {
            found = Separator::Tab;
        } else if (text[at] == ';') {
            found = Separator::Semicolon;
        } else if (text[at] == '\n' || text[at] == '\r') {
            found = Separator::LineBreak;
            if (text.substr(at).starts_with("\r\n")) width = 2;
        }
        if (found == Separator::None) continue;
        if (kind != Separator::None && found != kind) return {};
        kind = found;
        fields.push_back(text.substr(start, at - start));
        at += width - 1;
        start = at + 1;
        if (fields.size() > kMostFields) return {};
    }
    fields.push_back(text.substr(start));
    return fields;
}

// Judged by the entries' own grammar; a number too large for a box is still a number.
bool IsNumber(std::string_view field)
{
    for (const std::string_view decimalSeparator : {".", ","}) {
        try {
            ReadEntry(field, decimalSeparator);
            return true;
        } catch (const RunError& error) {
            if (error.kind() == ErrorKind::Overflow) return true;
        }
    }
    return false;
}

bool IsYear(std::string_view field)
{
    return field.size() == 4 &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsLabel(std::string_view field) { return IsYear(field) || !IsNumber(field); }

}  // namespace

std::optional<std::array<std::string, 8>> SplitPastedRow(std::string_view text)
{
    const std::vector<std::string_view> fields = Fields(WithoutTrailingLineBreak(text));
    std::span<const std::string_view> cells(fields);
    if (cells.size() == 9 && IsLabel(cells.front())) cells = cells.subspan(1);
    if (cells.size() != 8) return std::nullopt;

    std::array<std::string, 8> row;
    std::copy(cells.begin(), cells.end(), row.begin());
    return row;
}

}  // namespace measures
