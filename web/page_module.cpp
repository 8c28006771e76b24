// The page's WebAssembly module: the Run, the pasted-row splitter and the window's layout
// table, with JS arrays and objects at the boundary and nothing else.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>
#include <string_view>

#include "measures/measures.h"
#include "measures/pasted_row.h"
#include "measures/table_boxes.h"
#include "window/box_names.h"
#include "window/controls.h"

namespace {

using emscripten::val;

// Runs the eight texts of cells 000 to 111: {results: [T, I, R], error, cellCode}, a result
// null when that Run did not write it, error the message of a failed Run or null, cellCode the
// cell of the entry at fault or null.
val Run(const val& entries000To111, const std::string& decimalSeparator)
{
    std::array<std::string, 8> entries;
    std::array<std::string_view, 8> texts;
    for (std::size_t cell = 0; cell < entries.size(); ++cell) {
        entries[cell] = entries000To111[cell].as<std::string>();
        texts[cell] = entries[cell];
    }
    measures::TableBoxes boxes(texts);
    val outcome = val::object();
    outcome.set("error", val::null());
    outcome.set("cellCode", val::null());
    try {
        measures::RunMeasures(boxes, decimalSeparator);
    } catch (const measures::RunError& error) {
        outcome.set("error", std::string(error.what()));
        if (!error.cellCode().empty()) outcome.set("cellCode", std::string(error.cellCode()));
    }
    val results = val::array();
    for (const auto& result : boxes.Results()) {
        results.call<void>("push", result ? val(*result) : val::null());
    }
    outcome.set("results", results);
    return outcome;
}

// The eight fields of a pasted spreadsheet row or column, or null for any other text.
val SplitRow(const std::string& text)
{
    const auto fields = measures::SplitPastedRow(text);
    if (!fields) return val::null();
    val row = val::array();
    for (const std::string& field : *fields) row.call<void>("push", field);
    return row;
}

const char* KindName(ControlKind kind)
{
    switch (kind) {
        case ControlKind::Picture:
            return "picture";
        case ControlKind::Label:
            return "label";
        case ControlKind::TextBox:
            return "textbox";
        case ControlKind::Button:
            return "button";
    }
    return "";
}

const char* FontName(ControlFont font)
{
    switch (font) {
        case ControlFont::None:
            return "none";
        case ControlFont::A:
            return "a";
        case ControlFont::B:
            return "b";
        case ControlFont::Window:
            return "window";
    }
    return "";
}

// The window: its caption, client size and every control, with the box names of the Run.
val Layout()
{
    val controls = val::array();
    for (const ControlRow& row : Controls()) {
        val control = val::object();
        control.set("name", std::string(row.name));
        control.set("kind", std::string(KindName(row.kind)));
        control.set("text", std::string(row.text));
        control.set("left", row.left);
        control.set("top", row.top);
        control.set("width", row.width);
        control.set("height", row.height);
        control.set("tabIndex", row.tabIndex);
        control.set("font", std::string(FontName(row.font)));
        controls.call<void>("push", control);
    }
    val entryBoxes = val::array();
    for (const EntryBoxName& entry : kEntryBoxNames) {
        val box = val::object();
        box.set("cellCode", std::string(entry.cellCode));
        box.set("box", std::string(entry.box));
        entryBoxes.call<void>("push", box);
    }
    val resultBoxes = val::array();  // T, I, R
    for (const ResultBoxName& result : kResultBoxNames) {
        val box = val::object();
        box.set("box", std::string(result.box));
        box.set("accessibleName", std::string(result.accessibleName));
        resultBoxes.set(static_cast<int>(result.measure), box);
    }
    val layout = val::object();
    layout.set("caption", std::string(kCaption));
    layout.set("widthTwips", kClientWidthTwips);
    layout.set("heightTwips", kClientHeightTwips);
    layout.set("controls", controls);
    layout.set("entryBoxes", entryBoxes);
    layout.set("resultBoxes", resultBoxes);
    return layout;
}

}  // namespace

EMSCRIPTEN_BINDINGS(threeway)
{
    emscripten::function("runMeasures", &Run);
    emscripten::function("splitPastedRow", &SplitRow);
    emscripten::function("layout", &Layout);
}
