#pragma once

#include <array>

#include "measures/measures.h"

// The entry box that holds each cell and the result box of each measure, by control name.
// Free of Qt, so that the web page names its boxes from the same lists.
struct EntryBoxName {
    const char* cellCode;
    const char* box;
};
struct ResultBoxName {
    measures::Measure measure;
    const char* box;
    const char* accessibleName;
};
extern const std::array<EntryBoxName, 8> kEntryBoxNames;
extern const std::array<ResultBoxName, 3> kResultBoxNames;
