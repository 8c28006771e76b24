#pragma once

#include <optional>
#include <span>

#include "engine/bootstrap.h"

namespace batch {

// T, I and R in millibits, unrounded, of a table of counts by the window's own steps: eight
// counts, cells 000 to 111. Empty when the Run would fail.
std::optional<engine::Estimates> TableStatistic(std::span<const double> counts);

}  // namespace batch
