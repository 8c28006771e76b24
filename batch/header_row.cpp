/*
 * Tells a header row from data by comparing its last eight fields with the cell codes.
 */
#include "batch/header_row.h"

#include <algorithm>

#include "measures/cells.h"

namespace batch {

bool IsCellCodeHeader(const std::vector<std::string>& fields)
{
    // Nine fields leave room for one leading field before the eight codes.
    if (fields.size() != 8 && fields.size() != 9) return false;
    return std::equal(fields.end() - 8, fields.end(), measures::kCellCodes.begin());
}

}  // namespace batch
