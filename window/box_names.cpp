/*
 * Defines the shared name tables: each cell code's entry box, and each measure's result box with
 * its accessible name.
 */
#include "window/box_names.h"

// Ordered by cell code from 000 to 111; the box numbers follow no such order.
const std::array<EntryBoxName, 8> kEntryBoxNames = {{
    {"000", "Text8"},
    {"001", "Text7"},
    {"010", "Text6"},
    {"011", "Text1"},
    {"100", "Text5"},
    {"101", "Text3"},
    {"110", "Text2"},
    {"111", "Text4"},
}};

const std::array<ResultBoxName, 3> kResultBoxNames = {{
    {measures::Measure::T, "Text9(0)", "T in millibits"},
    {measures::Measure::I, "Text10(1)", "I in millibits"},
    {measures::Measure::R, "Text11(1)", "R in millibits"},
}};
