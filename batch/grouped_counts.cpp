/*
 * Gathers long input rows into sparse counts for each group and turns them into dense tables on
 * request. Each row is mapped to its group by the trimmed texts of its --by columns. Within a
 * group, each dimension numbers its category texts in order of first appearance, and counts are
 * summed for each tuple of those numbers. GroupTable and PooledTable then sort the category texts,
 * compute each text's position and spread the sparse counts into row-major cells. A group fails at
 * its first bad row: it keeps the message, loses its counts, and ignores any later rows.
 */
#include "batch/grouped_counts.h"

#include <algorithm>
#include <cmath>

#include "batch/table_layout.h"
#include "measures/entry.h"
#include "measures/measures.h"

namespace batch {
namespace {

// A field the row does not reach is empty, as a spreadsheet leaves the cells at a row's end.
std::string_view FieldAt(const Record& record, std::size_t column)
{
    // A column past the end of the row reads as empty, so a short row does not fail on the length
    // of its list alone.
    return column < record.fields.size() ? std::string_view(record.fields[column])
                                         : std::string_view();
}

// "line 12", or "line 12 of b.csv" among several files.
std::string Where(std::string_view file, long line)
{
    std::string where = "line " + std::to_string(line);
    return file.empty() ? where : where + " of " + std::string(file);
}

// " of the group NL, 2003", or nothing for the one table without --by.
std::string OfGroup(const std::vector<std::string>& key)
{
    return key.empty() ? "" : " of the group " + CommaJoined(key);
}

// The texts are sorted bytewise, not as numbers, so "10" comes before "9".
template <class Categories>
std::vector<std::string_view> SortedTexts(const Categories& categories)
{
    std::vector<std::string_view> texts;
    texts.reserve(categories.size());
    for (const auto& [text, number] : categories) texts.push_back(text);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// For each category's number, its position among the sorted texts, which hold its text.
template <class Categories>
std::vector<std::uint32_t> PositionsIn(const Categories& categories,
                                       const std::vector<std::string_view>& sorted)
{
    // Category numbers run from 0 without gaps, because each new one takes the map's size at the
    // time it is added. This vector therefore covers every number, and lower_bound finds the exact
    // text.
    std::vector<std::uint32_t> positions(categories.size());
    for (const auto& [text, number] : categories) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), std::string_view(text));
        positions[number] = static_cast<std::uint32_t>(at - sorted.begin());
    }
    return positions;
}

std::vector<std::size_t> ShapeOf(const std::vector<std::vector<std::string_view>>& sorted)
{
    std::vector<std::size_t> shape;
    for (const auto& texts : sorted) shape.push_back(texts.size());
    return shape;
}

// True only when every dimension has exactly the categories "0" and "1". With no dimensions at
// all, all_of is true.
bool ZeroAndOne(const std::vector<std::vector<std::string_view>>& sorted)
{
    return std::all_of(sorted.begin(), sorted.end(), [](const std::vector<std::string_view>& t) {
        return t.size() == 2 && t[0] == "0" && t[1] == "1";
    });
}

// Adds each cell's count to the table's cell at its categories' positions, the last dimension
// varying fastest.
template <class Cells>
void AddCounts(const Cells& cells, const std::vector<std::vector<std::uint32_t>>& positions,
               engine::Table& table)
{
    for (const auto& [key, count] : cells) {
        std::size_t cell = 0;
        for (std::size_t d = 0; d < positions.size(); ++d) {
            // Row-major order: shape {2,3} and positions (1,2) give (0*2+1)*3+2 = 5.
            cell = cell * table.shape[d] + positions[d][key[d]];
        }
        table.cells[cell] += count;
    }
}

}  // namespace

std::size_t GroupedCounts::CellKeyHash::operator()(const CellKey& key) const
{
    std::uint64_t hash = 0;
    // Each number is added before the multiply, so the same numbers in a different order hash
    // differently. The last step folds the high bits into the low ones.
    for (const std::uint32_t number : key) hash = (hash + number) * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

GroupedCounts::GroupedCounts(const LongInput& input) : input_(input) {}

const std::vector<std::string>& GroupedCounts::GroupKey(std::size_t group) const
{
    return groups_[group].key;
}

const std::string& GroupedCounts::GroupError(std::size_t group) const
{
    return groups_[group].error;
}

const std::string& GroupedCounts::GroupNotCounts(std::size_t group) const
{
    return groups_[group].notCounts;
}

// The first note in group order, or empty if no group has one.
std::string GroupedCounts::PooledNotCounts() const
{
    for (const Group& group : groups_) {
        if (!group.notCounts.empty()) return group.notCounts;
    }
    return {};
}

GroupedCounts::Group& GroupedCounts::GroupOfRow(const Record& record, const LongColumns& columns)
{
    // Each text after its length, so that no two lists of texts give the same bytes.
    keyBytes_.clear();
    for (const std::size_t column : columns.groups) {
        const std::string_view text = TrimmedText(FieldAt(record, column));
        const auto length = static_cast<std::uint32_t>(text.size());
        keyBytes_.append(reinterpret_cast<const char*>(&length), sizeof length);
        keyBytes_ += text;
    }
    if (const auto found = groupNumbers_.find(std::string_view(keyBytes_));
        found != groupNumbers_.end()) {
        return groups_[found->second];
    }
    // A new group's number is its index in groups_, so groups stay in order of first appearance.
    groupNumbers_.emplace(keyBytes_, groups_.size());
    Group& group = groups_.emplace_back();
    for (const std::size_t column : columns.groups) {
        group.key.emplace_back(TrimmedText(FieldAt(record, column)));
    }
    // The group gets one category map per dimension.
    group.categories.resize(input_.dimensions.size());
    return group;
}

void GroupedCounts::Fail(Group& group, std::string message)
{
    group.error = std::move(message);
    // A group at fault has no table: its memory goes.
    std::vector<Categories>().swap(group.categories);
    decltype(group.cells)().swap(group.cells);
}

void GroupedCounts::AddCell(Group& group, const Record& record, const LongColumns& columns,
                            std::string_view decimalSeparator, std::string_view file)
{
    if (record.unterminatedQuote) {
        Fail(group, "A quoted field on " + Where(file, record.line) +
                        " is not closed before the end of the input.");
        return;
    }
    CellKey key{};
    for (std::size_t d = 0; d < columns.dimensions.size(); ++d) {
        const std::string_view text = TrimmedText(FieldAt(record, columns.dimensions[d]));
        if (text.empty()) {
            Fail(group, "The category in column \"" + input_.dimensions[d] + "\" on " +
                            Where(file, record.line) + " is empty.");
            return;
        }
        Categories& categories = group.categories[d];
        auto found = categories.find(text);
        if (found == categories.end()) {
            // The new category's number is the map's size before the insertion.
            found = categories.emplace(text, static_cast<std::uint32_t>(categories.size())).first;
            // The dimensions after d have their categories yet to come on the group's first row.
            std::vector<std::size_t> shape;
            // A dimension with no category yet counts as 1 rather than 0, so the growing shape is
            // still checked.
            for (const Categories& c : group.categories)
                shape.push_back(std::max<std::size_t>(c.size(), 1));
            // The shape grows only when a category is new, so the check is made only then. Fail
            // drops the category just added along with the rest of the group's data.
            if (engine::CellCount(shape) > engine::kMaxCells) {
                Fail(group, "The table" + OfGroup(group.key) + " has more than " +
                                std::to_string(engine::kMaxCells) +
                                " cells, the most there can be (" + engine::ShapeText(shape) +
                                " categories on " + Where(file, record.line) + ").");
                return;
            }
        }
        key[d] = found->second;
    }
    // Without a count column, each row counts as one.
    double count = 1.0;
    if (columns.count) {
        const std::string_view text = FieldAt(record, *columns.count);
        const std::string theCount =
            "The count on " + Where(file, record.line) + " (" + measures::QuotedEntry(text) + ")";
        try {
            count = measures::ReadCellEntryDouble(text, decimalSeparator, {});
        } catch (const measures::RunError& error) {
            const bool overflow = error.kind() == measures::ErrorKind::Overflow;
            Fail(group, theCount + (overflow ? " is beyond the double-precision range."
                                             : " is not a number."));
            return;
        }
        if (count < 0.0) {
            Fail(group, theCount + " is negative; counts are zero or more.");
            return;
        }
        // Only the first count that is not a whole number is kept as the note, and its row is
        // still counted.
        if (group.notCounts.empty() && std::trunc(count) != count) {
            group.notCounts = "the count on " + Where(file, record.line) + " (" +
                              measures::QuotedEntry(text) + ") is not a whole number";
        }
    }
    // Rows with the same categories add up in one cell.
    group.cells[key] += count;
}

void GroupedCounts::Add(const Record& record, const LongColumns& columns,
                        std::string_view decimalSeparator, std::string_view file)
{
    Group& group = GroupOfRow(record, columns);
    // A failed group is still found, or created, so it keeps its place and number among the
    // groups.
    if (group.error.empty()) AddCell(group, record, columns, decimalSeparator, file);
}

CountTable GroupedCounts::GroupTable(std::size_t number) const
{
    const Group& group = groups_[number];
    std::vector<std::vector<std::string_view>> sorted;
    std::vector<std::vector<std::uint32_t>> positions;
    for (const Categories& categories : group.categories) {
        sorted.push_back(SortedTexts(categories));
        positions.push_back(PositionsIn(categories, sorted.back()));
    }
    CountTable counts{{ShapeOf(sorted), {}}, ZeroAndOne(sorted)};
    counts.table.cells.assign(engine::CellCount(counts.table.shape), 0.0);
    AddCounts(group.cells, positions, counts.table);
    return counts;
}

CountTable GroupedCounts::PooledTable() const
{
    // Every dimension's categories are gathered from all groups; sort and unique leave each text
    // once.
    std::vector<std::vector<std::string_view>> sorted(input_.dimensions.size());
    for (const Group& group : groups_) {
        for (std::size_t d = 0; d < sorted.size(); ++d) {
            for (const auto& [text, number] : group.categories[d]) sorted[d].push_back(text);
        }
    }
    for (auto& texts : sorted) {
        std::sort(texts.begin(), texts.end());
        texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    }
    CountTable pooled{{ShapeOf(sorted), {}}, ZeroAndOne(sorted)};
    // A shape with a problem is returned with no cells.
    if (!engine::ShapeProblem(pooled.table.shape).empty()) return pooled;
    pooled.table.cells.assign(engine::CellCount(pooled.table.shape), 0.0);
    // Group by group, in their order: each cell's sum is formed the same way whatever the
    // order of the rows within the groups.
    for (const Group& group : groups_) {
        std::vector<std::vector<std::uint32_t>> positions;
        for (std::size_t d = 0; d < sorted.size(); ++d) {
            // Positions are taken in the pooled sorted lists, so the same text lands in the same
            // place whichever group it comes from.
            positions.push_back(PositionsIn(group.categories[d], sorted[d]));
        }
        AddCounts(group.cells, positions, pooled.table);
    }
    return pooled;
}

}  // namespace batch
