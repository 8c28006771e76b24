#include "measures/pasted_row.h"

#include <vector>

namespace measures {
namespace {

enum class Separator { None, Tab, Semicolon, LineBreak };

std::string_view WithoutTrailingLineBreak(std::string_view text)
{
    if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
    if (text.ends_with('\n') || text.ends_with('\r')) return text.substr(0, text.size() - 1);
    return text;
}

}  // namespace

std::optional<std::array<std::string, 8>> SplitPastedRow(std::string_view text)
{
    text = WithoutTrailingLineBreak(text);
    std::vector<std::string_view> fields;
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
        // Two kinds at once is a block of cells, not one row or one column.
        if (kind != Separator::None && found != kind) return std::nullopt;
        kind = found;
        fields.push_back(text.substr(start, at - start));
        at += width - 1;
        start = at + 1;
        if (fields.size() > 8) return std::nullopt;
    }
    fields.push_back(text.substr(start));
    if (fields.size() != 8) return std::nullopt;

    std::array<std::string, 8> row;
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::string(fields[i]);
    return row;
}

}  // namespace measures
