#pragma once

// Put before a loop: GCC unrolls it fully where the compiler knows a count of 8 or less, which
// at -O2 it does only when asked. Clang does so unasked, and asked would warn wherever it cannot
// unroll a loop that holds loops for a count it does not know.
#if defined(__clang__)
#define ENGINE_UNROLL_SMALL_COUNT
#else
#define ENGINE_UNROLL_SMALL_COUNT _Pragma("GCC unroll 8")
#endif
