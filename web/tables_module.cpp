// The module of the page for many tables: the batch command's reading and rows over an input
// in memory, one share of the rows for each worker, with JS values at the boundary.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/memory_tables.h"

namespace {

using emscripten::val;

// A copy of the bytes in a JS array of its own, which a worker can hand over to the page.
val ByteArray(const std::string& bytes)
{
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

std::string Bytes(const val& array)
{
    std::string bytes(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
        .call<void>("set", array);
    return bytes;
}

val TextArrays(const std::vector<std::vector<std::string>>& rows)
{
    val array = val::array();
    for (const std::vector<std::string>& row : rows) {
        val fields = val::array();
        for (const std::string& field : row) fields.call<void>("push", field);
        array.call<void>("push", fields);
    }
    return array;
}

// {dimensions, count ("": none), groups}, the columns of long input by their names.
batch::LongInput LongInputOf(const val& options)
{
    batch::LongInput input;
    input.dimensions = emscripten::vecFromJSArray<std::string>(options["dimensions"]);
    const std::string count = options["count"].as<std::string>();
    if (!count.empty()) input.count = count;
    input.groups = emscripten::vecFromJSArray<std::string>(options["groups"]);
    return input;
}

// options.bootstrap (B; absent or 0: none), confidence, seed and interval ("percentile" or
// "bca"), an absent one the command's default.
std::optional<engine::BootstrapSettings> BootstrapOf(const val& options)
{
    const val resamples = options["bootstrap"];
    if (resamples.isUndefined() || resamples.as<long>() == 0) return std::nullopt;
    engine::BootstrapSettings bootstrap{resamples.as<long>()};
    if (!options["confidence"].isUndefined()) {
        bootstrap.confidence = options["confidence"].as<double>();
    }
    // A double holds every seed a page can offer, up to 2^53.
    if (!options["seed"].isUndefined()) {
        bootstrap.seed = static_cast<std::uint64_t>(options["seed"].as<double>());
    }
    if (!options["interval"].isUndefined() && options["interval"].as<std::string>() == "bca") {
        bootstrap.kind = engine::IntervalKind::Bca;
    }
    return bootstrap;
}

// Why the engine refuses the options' bootstrap settings, in its words; empty when it takes them.
std::string BootstrapSettingsError(const val& options)
{
    const std::optional<engine::BootstrapSettings> bootstrap = BootstrapOf(options);
    return bootstrap ? engine::SettingsError(*bootstrap) : "";
}

// options: {name, delimiter ("", ",", ";" or "\t"), decimalSeparator ("", "." or ","),
// tabDecimalSeparator, header, skipLines, byteOrderMark, test, longInput (null: wide rows), and
// the bootstrap's (above)}; "" leaves it to the input.
batch::MemorySettings Settings(const val& options)
{
    batch::MemorySettings settings;
    batch::TableSettings& table = settings.table;
    const std::string delimiter = options["delimiter"].as<std::string>();
    if (!delimiter.empty()) table.delimiter = delimiter[0];
    const std::string separator = options["decimalSeparator"].as<std::string>();
    if (!separator.empty()) table.decimalSeparator = separator;
    settings.tabDecimalSeparator = options["tabDecimalSeparator"].as<std::string>();
    table.header = options["header"].as<bool>();
    table.skipLines = options["skipLines"].as<long>();
    table.byteOrderMark = options["byteOrderMark"].as<bool>();
    table.test = options["test"].as<bool>();
    if (!options["longInput"].isNull()) table.longInput = LongInputOf(options["longInput"]);
    table.bootstrap = BootstrapOf(options);
    // The page asks bootstrapSettingsError first; anything else is the page's fault.
    if (table.bootstrap) {
        if (const std::string error = engine::SettingsError(*table.bootstrap); !error.empty()) {
            throw std::invalid_argument(error);
        }
    }
    return settings;
}

// The fields of the rows of a batch that the page shows, the first of them the input's row
// firstRow.
val ShownFields(const std::string& output, char delimiter, std::size_t firstRow,
                std::size_t shownRows)
{
    return firstRow < shownRows ? TextArrays(batch::OutputFields(output, delimiter))
                                      .call<val>("slice", 0, shownRows - firstRow)
                                : val::array();
}

val Head(const std::string& output, char delimiter, const std::string& decimalSeparator,
         std::size_t rows, const std::string& messages)
{
    val head = val::object();
    head.set("output", ByteArray(output));
    head.set("columns", TextArrays(batch::OutputFields(output, delimiter))[0]);
    head.set("decimalSeparator", decimalSeparator);
    head.set("rows", rows);
    head.set("messages", messages);
    return head;
}

// {index, firstRow, rows, output, failedRows, shown, notes}: a batch of output rows, shown
// holding the fields of those of its rows that the page shows.
val BatchObject(const batch::RowBatch& batch, char delimiter, std::size_t shownRows)
{
    val object = val::object();
    object.set("index", batch.index);
    object.set("firstRow", batch.firstRow);
    object.set("rows", batch.rows);
    object.set("output", ByteArray(batch.output));
    object.set("failedRows", batch.failedRows);
    object.set("shown", ShownFields(batch.output, delimiter, batch.firstRow, shownRows));
    val notes = val::array();
    for (const batch::NotedRow& row : batch.notes) {
        val note = val::object();
        note.set("where", row.where);
        note.set("good", row.outcome.good);
        note.set("wholeEntries", row.outcome.wholeEntries);
        if (row.outcome.differingI) {
            note.set("shownI", row.outcome.differingI->shown);
            note.set("convergedMillibits", row.outcome.differingI->convergedMillibits);
        }
        notes.call<void>("push", note);
    }
    object.set("notes", notes);
    return object;
}

// One worker's share of the rows of an input.
class ShareRun {
public:
    ShareRun(const val& bytes, const val& options, std::size_t share, std::size_t shares)
        : tables_(Bytes(bytes), options["name"].as<std::string>(), Settings(options),
                  {share, shares}),
          shownRows_(options["shownRows"].as<std::size_t>())
    {
    }

    // {output: the bytes before the rows, columns, decimalSeparator, rows, messages}
    val Head() const
    {
        const batch::RowFormat& format = tables_.format();
        return ::Head(tables_.head(), format.delimiter, format.decimalSeparator, tables_.rows(),
                      tables_.messages());
    }

    // The next batch as BatchObject gives it, or null.
    val Next()
    {
        batch::RowBatch batch;
        if (!tables_.Next(batch)) return val::null();
        return BatchObject(batch, tables_.format().delimiter, shownRows_);
    }

private:
    batch::MemoryTables tables_;
    std::size_t shownRows_;
};

// Long input, whose groups' tables need all of its rows: {head, batch}, its one batch as
// ShareRun::Next gives one, the rows' notes already among the head's messages.
val LongRun(const val& bytes, const val& options)
{
    const batch::LongOutput output =
        batch::ComputeLongInput(Bytes(bytes), options["name"].as<std::string>(), Settings(options));
    const char delimiter = output.format.delimiter;
    val run = val::object();
    run.set("head", Head(output.head, delimiter, output.format.decimalSeparator, output.rows.rows,
                         output.messages));
    run.set("batch", BatchObject(output.rows, delimiter, options["shownRows"].as<std::size_t>()));
    return run;
}

val HeaderColumns(const val& bytes, const val& options)
{
    val names = val::array();
    for (const std::string& name : batch::HeaderColumns(Bytes(bytes), Settings(options))) {
        names.call<void>("push", name);
    }
    return names;
}

// What the notes of all shares, in input order, write on standard error.
std::string NotesMessages(const val& notes)
{
    std::vector<batch::NotedRow> rows;
    const auto count = notes["length"].as<std::size_t>();
    for (std::size_t k = 0; k < count; ++k) {
        const val note = notes[k];
        batch::NotedRow& row = rows.emplace_back();
        row.where = note["where"].as<std::string>();
        row.outcome.good = note["good"].as<bool>();
        row.outcome.wholeEntries = note["wholeEntries"].as<bool>();
        if (!note["shownI"].isUndefined()) {
            row.outcome.differingI = batch::DifferingI{note["shownI"].as<std::string>(),
                                                       note["convergedMillibits"].as<double>()};
        }
    }
    return batch::NotesMessages(rows);
}

}  // namespace

EMSCRIPTEN_BINDINGS(threeway_tables)
{
    emscripten::class_<ShareRun>("ShareRun")
        .constructor<const val&, const val&, std::size_t, std::size_t>()
        .function("head", &ShareRun::Head)
        .function("next", &ShareRun::Next);
    emscripten::function("notesMessages", &NotesMessages);
    emscripten::function("longRun", &LongRun);
    emscripten::function("headerColumns", &HeaderColumns);
    emscripten::function("bootstrapSettingsError", &BootstrapSettingsError);
}
