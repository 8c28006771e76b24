/*
 * Judges measures::ReadEntry on one text. MatchNumber decides whether the text is a number, and
 * strtof gives the single it must read as. On any disagreement, Require prints the text and aborts
 * so the fuzzer keeps the input. A raised error must not name a cell and must be TypeMismatch for
 * nonblank text outside the grammar, or Overflow for a number beyond the single range.
 */
#include "fuzz/entry_check.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/number_grammar.h"

using measures::ErrorKind;

void Require(bool condition, const char* what, std::string_view text)
{
    if (condition) return;
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

std::optional<ErrorKind> CheckEntry(const std::string& text, std::string_view separator)
{
    const std::optional<std::string> number = MatchNumber(text, separator);
    // Text of spaces only, the empty text included, counts as blank.
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    // Nearest single to the number, infinite beyond the single range.
    const float nearest = number ? std::strtof(number->c_str(), nullptr) : 0.0f;

    float value = 0.0f;
    try {
        value = measures::ReadEntry(text, separator);
    } catch (const measures::RunError& error) {
        Require(error.cellCode().empty(), "ReadEntry names a cell", text);
        if (error.kind() == ErrorKind::TypeMismatch) {
            Require(!blank && !number, "a number rejected as no number", text);
        } else {
            Require(error.kind() == ErrorKind::Overflow, "ReadEntry failed oddly", text);
            Require(number && std::isinf(nearest), "overflow of a number within range", text);
        }
        return error.kind();
    }
    if (blank) {
        // Comparing bits tells +0 from -0, which == would not.
        Require(std::bit_cast<std::uint32_t>(value) == 0, "a blank text is not +0", text);
    } else {
        Require(number.has_value(), "a text outside the grammar read as a number", text);
        Require(std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(nearest),
                "a number read as another single", text);
    }
    return std::nullopt;
}
