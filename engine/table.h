#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kMinDimensions = 2, kMaxDimensions = 8;
inline constexpr std::size_t kMaxCells = std::size_t{1} << 20;

// A table of n dimensions: the categories of each, and one entry per combination of
// categories, the first dimension varying slowest (for 2x2x2: cells 000, 001, ..., 111).
struct Table {
    std::vector<std::size_t> shape;
    std::vector<double> cells;  // counts or frequencies >= 0
};

// A table that has no measures; what() is the message for the user.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "3x4x2"
std::string ShapeText(std::span<const std::size_t> shape);

// Empty when the shape is allowed (2 to 8 dimensions, each with at least 1 category, at most
// 2^20 cells); else the reason, a sentence for the user.
std::string ShapeProblem(std::span<const std::size_t> shape);

// The product of the categories; only for a shape without a problem.
std::size_t CellCount(std::span<const std::size_t> shape);

// A cell's categories counted from 1, "(1, 3, 2)", for messages.
std::string CellText(std::span<const std::size_t> shape, std::size_t cell);

}  // namespace engine
