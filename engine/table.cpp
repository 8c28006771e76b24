/*
 * Checks and describes table shapes for user-facing messages. Validation returns a sentence
 * instead of throwing, while the cell count and cell labels rely on a shape that has already
 * passed it.
 */
#include "engine/table.h"

#include <functional>
#include <numeric>

namespace engine {

std::string ShapeText(std::span<const std::size_t> shape)
{
    std::string text;
    for (const std::size_t categories : shape) {
        if (!text.empty()) text += 'x';
        text += std::to_string(categories);
    }
    return text;
}

std::string ShapeProblem(std::span<const std::size_t> shape)
{
    if (shape.size() < kMinDimensions || shape.size() > kMaxDimensions) {
        return "A table has " + std::to_string(kMinDimensions) + " to " +
               std::to_string(kMaxDimensions) + " dimensions; this one has " +
               std::to_string(shape.size()) + ".";
    }
    for (std::size_t d = 0; d < shape.size(); ++d) {
        if (shape[d] == 0) {
            return "Dimension " + std::to_string(d + 1) + " of the table has no category.";
        }
    }
    // Stops multiplying past the limit, so that no product can wrap around.
    std::size_t cells = 1;
    for (const std::size_t categories : shape) {
        // Testing categories against kMaxCells first keeps both factors at or below 2^20, so the
        // product is at most 2^40 before it is compared.
        if (categories > kMaxCells || cells * categories > kMaxCells) {
            return "The table " + ShapeText(shape) + " has more than " + std::to_string(kMaxCells) +
                   " cells, the most there can be.";
        }
        cells *= categories;
    }
    return {};
}

std::size_t CellCount(std::span<const std::size_t> shape)
{
    return std::accumulate(shape.begin(), shape.end(), std::size_t{1}, std::multiplies<>());
}

std::string CellText(std::span<const std::size_t> shape, std::size_t cell)
{
    // The last dimension varies fastest: peel the categories off from the end.
    std::vector<std::size_t> categories(shape.size());
    for (std::size_t d = shape.size(); d-- > 0;) {
        // Example: shape 2x3x4 and cell 23 give 23 % 4 = 3, then 5 % 3 = 2, then 1 % 2 = 1, which
        // prints as (2, 3, 4).
        categories[d] = cell % shape[d];
        cell /= shape[d];
    }
    std::string text = "(";
    for (std::size_t d = 0; d < categories.size(); ++d) {
        if (d > 0) text += ", ";
        text += std::to_string(categories[d] + 1);
    }
    return text + ")";
}

}  // namespace engine
