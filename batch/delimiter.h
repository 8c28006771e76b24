#pragma once

#include <string_view>

namespace batch {

// The delimiter of a table from its first record: a tab if it holds one, else ';' if it holds
// one, else ','. Only characters outside quoted fields count.
char DetectDelimiter(std::string_view firstRecord);

}  // namespace batch
