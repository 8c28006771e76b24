#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "batch/long_columns.h"
#include "batch/record_reader.h"
#include "engine/table.h"

namespace batch {

// A table of counts and whether its categories are 0 and 1, in that order, in every dimension.
struct CountTable {
    engine::Table table;
    bool categoriesZeroAndOne = false;
};

// The rows of long input gathered, as they stream past, into one table of counts per group:
// the memory holds one count per (group, cell) that occurs, never a row. A group's table has
// the categories that occur in its rows, each dimension's in the order of their bytes, so that
// the order of the rows changes no table.
class GroupedCounts {
public:
    explicit GroupedCounts(const LongInput& input);

    // Adds a row of a file whose header put the columns there; file: the file's name in
    // messages, empty when there is one file. A row at fault (a count that is negative or not
    // a number, an empty category, a table beyond engine::kMaxCells cells) leaves its group an
    // error instead of a table; the other groups go on.
    void Add(const Record& record, const LongColumns& columns, std::string_view decimalSeparator,
             std::string_view file);

    // The groups in the order of their first rows.
    std::size_t GroupCount() const { return groups_.size(); }
    // A group's --by texts, trimmed.
    const std::vector<std::string>& GroupKey(std::size_t group) const;
    // The first error among a group's rows; empty when it has its table.
    const std::string& GroupError(std::size_t group) const;
    // Where a group's first count that is not a whole number stands, as "the count on line 5
    // ("2.5") is not a whole number"; empty when every count is whole.
    const std::string& GroupNotCounts(std::size_t group) const;
    // The first of the groups', in their order.
    std::string PooledNotCounts() const;
    // The table of a group without error.
    CountTable GroupTable(std::size_t group) const;
    // The table of all groups together: every category of any group, each cell the sum of the
    // groups' counts in the order of the groups. Only when no group has an error; beyond
    // engine::kMaxCells its cells are left empty, which the engine refuses with the reason.
    CountTable PooledTable() const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>{}(text);
        }
    };
    // A category's text and its number among its dimension's, in the order of appearance.
    using Categories = std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>>;
    // The numbers of a cell's categories, one per dimension.
    using CellKey = std::array<std::uint32_t, engine::kMaxDimensions>;
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const;
    };
    struct Group {
        std::vector<std::string> key;
        std::string error;
        std::string notCounts;
        std::vector<Categories> categories;  // per dimension
        std::unordered_map<CellKey, double, CellKeyHash> cells;
    };

    Group& GroupOfRow(const Record& record, const LongColumns& columns);
    static void Fail(Group& group, std::string message);
    // Adds the row's cell to a group without error, or fails the group.
    void AddCell(Group& group, const Record& record, const LongColumns& columns,
                 std::string_view decimalSeparator, std::string_view file);

    LongInput input_;
    std::vector<Group> groups_;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> groupNumbers_;
    std::string keyBytes_;  // the --by texts of the row at hand, each after its length
};

}  // namespace batch
