#pragma once

#include <string>
#include <vector>

namespace batch {

// A first row whose eight value fields are the cell codes 000 to 111, in order, names the
// columns; read as values it would give the numbers 0, 1, 10, 11, ...
bool IsCellCodeHeader(const std::vector<std::string>& fields);

}  // namespace batch
