#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "measures/measures.h"

// Aborts with the text when the condition fails, so that libFuzzer keeps the input.
void Require(bool condition, const char* what, std::string_view text = {});

// ReadEntry on one text, judged by the number grammar and by the C library's correctly
// rounded strtof. Returns the error it raised, if any.
std::optional<measures::ErrorKind> CheckEntry(const std::string& text, std::string_view separator);
