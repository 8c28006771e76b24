// libFuzzer target: arbitrary bytes read as the rows of long input under a header written
// here, gathered by GroupedCounts, and compared table by table with a plain aggregation of the
// same records written here apart from it: the groups and their order, which groups fail,
// every group's shape and cells, and the pooled table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/grouped_counts.h"
#include "batch/record_reader.h"
#include "fuzz/entry_check.h"
#include "measures/entry.h"

namespace {

using Texts = std::vector<std::string>;

// Only spaces are trimmed, so other whitespace stays part of a group's or category's text.
std::string Trimmed(std::string_view text)
{
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return std::string(text);
}

// Each dimension's categories form a sorted set; a failed group keeps only failed set.
struct PlainGroup {
    bool failed = false;
    std::vector<std::set<std::string>> categories;
    std::map<Texts, double> sums;  // by the categories' texts
};

// order keeps the groups in order of first appearance, because the map iterates by key instead.
struct Plain {
    std::vector<Texts> order;  // the groups' keys by their first rows
    std::map<Texts, PlainGroup> groups;
};

// Columns: the groups', then the dimensions', then the count's, in that order.
struct Layout {
    std::size_t groups;
    std::size_t dimensions;
    bool counted;
};

// A missing column reads as empty text, which makes the row bad when it is a dimension's.
std::string FieldOf(const batch::Record& record, std::size_t column)
{
    return column < record.fields.size() ? record.fields[column] : std::string();
}

// A row fails its whole group on an unterminated quote, an empty dimension text, an unreadable or
// negative count, or categories whose product passes kMaxCells. Without a count column, each row
// adds 1.
void AddPlain(Plain& plain, const batch::Record& record, const Layout& layout,
              std::string_view separator)
{
    Texts key;
    for (std::size_t g = 0; g < layout.groups; ++g) key.push_back(Trimmed(FieldOf(record, g)));
    // A group is created and put in order on its first row, even when that row turns out bad.
    auto [found, isNew] = plain.groups.try_emplace(key);
    PlainGroup& group = found->second;
    if (isNew) {
        plain.order.push_back(key);
        group.categories.resize(layout.dimensions);
    }
    // Later rows of a failed group are ignored, but the group stays in order and is still counted.
    if (group.failed) return;
    Texts cell;
    for (std::size_t d = 0; d < layout.dimensions; ++d) {
        cell.push_back(Trimmed(FieldOf(record, layout.groups + d)));
    }
    double count = 1.0;
    bool bad = record.unterminatedQuote;
    for (const std::string& text : cell) bad = bad || text.empty();
    if (layout.counted && !bad) {
        try {
            count = measures::ReadCellEntryDouble(
                FieldOf(record, layout.groups + layout.dimensions), separator, {});
            bad = count < 0.0;
        } catch (const measures::RunError&) {
            bad = true;
        }
    }
    // The product includes this row's categories, so a new category that pushes past kMaxCells
    // fails the group.
    std::size_t cells = 1;
    for (std::size_t d = 0; d < layout.dimensions && !bad; ++d) {
        group.categories[d].insert(cell[d]);
        cells *= group.categories[d].size();
    }
    if (bad || cells > engine::kMaxCells) {
        // Failing clears the categories and sums gathered so far.
        group = PlainGroup{true, {}, {}};
        return;
    }
    group.sums[cell] += count;
}

// A cell's index in a table of these categories, the last dimension varying fastest.
std::size_t IndexOf(const Texts& cell, const std::vector<std::set<std::string>>& categories)
{
    // A category's index is its rank in the sorted set, so string order rules: "10" comes before
    // "9".
    std::size_t index = 0;
    for (std::size_t d = 0; d < cell.size(); ++d) {
        const auto& c = categories[d];
        index =
            index * c.size() + static_cast<std::size_t>(std::distance(c.begin(), c.find(cell[d])));
    }
    return index;
}

// The shape must be the category count per dimension, and categoriesZeroAndOne must hold exactly
// when every dimension's categories are the texts 0 and 1.
void CheckTable(const batch::CountTable& read, const std::vector<std::set<std::string>>& categories,
                const std::vector<const std::map<Texts, double>*>& sums, std::string_view text)
{
    std::vector<std::size_t> shape;
    bool zeroAndOne = true;
    for (const auto& c : categories) {
        shape.push_back(c.size());
        zeroAndOne = zeroAndOne && c == std::set<std::string>{"0", "1"};
    }
    Require(read.table.shape == shape, "another shape", text);
    Require(read.categoriesZeroAndOne == zeroAndOne, "categories 0 and 1 judged otherwise", text);
    std::vector<double> cells(engine::CellCount(shape), 0.0);
    for (const auto* group : sums) {
        for (const auto& [cell, sum] : *group) cells[IndexOf(cell, categories)] += sum;
    }
    // Byte equality also pins the order of additions: each cell adds its rows in reading order,
    // and the pooled table adds groups in order of their first rows.
    Require(
        std::memcmp(read.table.cells.data(), cells.data(), cells.size() * sizeof(double)) == 0 &&
            read.table.cells.size() == cells.size(),
        "other cells", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no layout byte.
    if (size < 1) return 0;
    // The first byte picks the columns: 2 to 5 dimensions, 0 to 2 groups' columns, a count or
    // records, and decimal points with commas or decimal commas with semicolons.
    const Layout layout{static_cast<std::size_t>((data[0] >> 2) % 3),
                        2 + static_cast<std::size_t>(data[0] & 3), (data[0] & 16) != 0};
    // A first byte of 0x35 gives one group column, three dimensions, a count column, and decimal
    // commas with semicolons.
    const bool commas = (data[0] & 32) != 0;
    const char delimiter = commas ? ';' : ',';
    const std::string_view separator = commas ? "," : ".";

    batch::LongInput input;
    std::string text;
    // Appends a column name to the header line, joined by the delimiter, and returns the name so
    // input lists the same column.
    const auto name = [&](const std::string& column) {
        text += (text.empty() ? "" : std::string(1, delimiter)) + column;
        return column;
    };
    for (std::size_t g = 0; g < layout.groups; ++g)
        input.groups.push_back(name("g" + std::to_string(g)));
    for (std::size_t d = 0; d < layout.dimensions; ++d) {
        input.dimensions.push_back(name("d" + std::to_string(d)));
    }
    if (layout.counted) input.count = name("n");
    text += '\n';
    // The remaining bytes follow the header raw, so any row contents reach the reader.
    text.append(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The reader draws the text in pieces of at most room bytes and gets 0 once all of it is
    // handed over.
    std::size_t handedOver = 0;
    batch::RecordReader reader(
        [&](char* buffer, std::size_t room) {
            const std::size_t n = std::min(room, text.size() - handedOver);
            std::memcpy(buffer, text.data() + handedOver, n);
            handedOver += n;
            return n;
        },
        {delimiter, 0});
    batch::Record record;
    // The header is written here, so the first record must be it.
    Require(reader.Next(record), "the header lost", text);
    const std::vector<std::string_view> header(record.fields.begin(), record.fields.end());
    const batch::LongColumns columns = batch::FindLongColumns(header, input);

    batch::GroupedCounts counts(input);
    Plain plain;
    // Both aggregations see every record in the same order.
    while (reader.Next(record)) {
        counts.Add(record, columns, separator, "");
        AddPlain(plain, record, layout, separator);
    }

    Require(counts.GroupCount() == plain.order.size(), "another number of groups", text);
    bool anyFailed = false;
    for (std::size_t g = 0; g < plain.order.size(); ++g) {
        Require(counts.GroupKey(g) == plain.order[g], "another group", text);
        const PlainGroup& group = plain.groups.at(plain.order[g]);
        // An empty GroupError means the group did not fail.
        Require(counts.GroupError(g).empty() == !group.failed, "a group failed otherwise", text);
        anyFailed = anyFailed || group.failed;
        if (!group.failed) CheckTable(counts.GroupTable(g), group.categories, {&group.sums}, text);
    }
    // The pooled table is compared only when no group failed. It takes the union of every group's
    // categories and adds every group's sums.
    if (!anyFailed && !plain.order.empty()) {
        std::vector<std::set<std::string>> categories(layout.dimensions);
        std::vector<const std::map<Texts, double>*> sums;
        for (const Texts& key : plain.order) {
            const PlainGroup& group = plain.groups.at(key);
            for (std::size_t d = 0; d < layout.dimensions; ++d) {
                categories[d].insert(group.categories[d].begin(), group.categories[d].end());
            }
            sums.push_back(&group.sums);
        }
        std::size_t cells = 1;
        for (const auto& c : categories) cells *= c.size();
        // Each group may fit while their union passes kMaxCells; the pooled table is then left
        // unchecked.
        if (cells <= engine::kMaxCells) CheckTable(counts.PooledTable(), categories, sums, text);
    }
    return 0;
}
