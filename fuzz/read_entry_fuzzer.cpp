// libFuzzer target: one arbitrary text read by ReadEntry in a "." or a "," locale and judged
// by the number grammar and strtof. Much faster than a whole Run, so it tries far more texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/entry_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the separator, the rest is the text.
    const std::string_view separator = data[0] & 1 ? "," : ".";
    CheckEntry(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), separator);
    return 0;
}
