/*
 * Runs the table computation over input held in memory rather than in a file. MemoryTables reads
 * the whole input once in its constructor and keeps only the records of its share's batches. Next
 * then turns one kept batch at a time into output rows. ComputeLongInput sends every row through
 * LongTables in one pass, because grouped tables need all rows. The remaining functions list a
 * header's column names, write the notes of rows as messages, and split output rows back into
 * fields.
 */
#include "batch/memory_tables.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "batch/input_error.h"
#include "batch/long_tables.h"
#include "batch/message_text.h"
#include "batch/row_notes.h"
#include "batch/table_layout.h"
#include "batch/table_start.h"
#include "batch/text_decoding.h"

namespace batch {
namespace {

ByteSource BytesOf(std::string_view bytes)
{
    // Each call copies at most the requested size from where the last call stopped, and returns 0
    // once every byte is given; the viewed bytes must outlive the source.
    return [bytes, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
}

// A table delimited by tabs takes the page's separator when none is given.
void TakeTabDecimalSeparator(char delimiter, const MemorySettings& settings,
                             TableSettings& tableSettings)
{
    // This applies only when no separator was set, so an explicit setting always wins.
    if (delimiter == '\t' && !tableSettings.decimalSeparator) {
        tableSettings.decimalSeparator = settings.tabDecimalSeparator;
    }
}

RecordReader ReaderOf(std::string_view bytes, const TableSettings& settings)
{
    return RecordReader(DecodedAsUtf8(BytesOf(bytes)), {settings.delimiter, settings.skipLines});
}

}  // namespace

MemoryTables::MemoryTables(std::string_view bytes, std::string name, const MemorySettings& settings,
                           Share share)
    : batchRows_(settings.table.bootstrap ? kMemoryBootstrapBatchRows : kMemoryBatchRows)
{
    // This is a copy, because the tab rule may change the decimal separator.
    TableSettings tableSettings = settings.table;
    // A format is set before reading, so an input that fails or is empty still gets a header row.
    format_ = FormatBeforeInput(tableSettings);
    MessageText messages;
    try {
        RecordReader reader = ReaderOf(bytes, tableSettings);
        Record record;
        if (reader.Next(record)) {
            const char delimiter = *reader.delimiter();
            TakeTabDecimalSeparator(delimiter, settings, tableSettings);
            format_ = FormatBeforeInput(tableSettings);
            TableStart start = StartTable(name, delimiter, record, tableSettings, messages.file());
            format_ = FormatOfFirstInput(tableSettings, start, false);
            table_ = std::move(start.table);
            // When the first record is already data, the loop begins with it; otherwise it reads
            // the next record.
            for (bool more = start.firstRowIsData || reader.Next(record); more;
                 more = reader.Next(record)) {
                // Every row is numbered, including those of other shares, so batch numbers and
                // rows_ agree across workers. For example, with 1000 rows per batch, row 2500 is
                // in batch 2, which goes to worker 2 when count is 3.
                const std::size_t batch = rows_++ / batchRows_;
                if (batch % share.count != share.index) continue;
                // Batch numbers only grow, so checking the last entry is enough to keep each batch
                // once.
                if (batchIndexes_.empty() || batchIndexes_.back() != batch) {
                    batchIndexes_.push_back(batch);
                }
                records_.push_back(std::move(record));
            }
        }
        if (rows_ == 0) Report(messages.file(), name, "no rows to compute");
    } catch (const InputError& error) {
        Report(messages.file(), name, error.what());
    }
    // This is built after the catch, so a header row exists even after a read error.
    head_ = std::string(OutputStart(settings.table)) + OutputHeader(format_);
    messages_ = messages.Text();
}

bool MemoryTables::Next(RowBatch& batch)
{
    if (nextBatch_ == batchIndexes_.size()) return false;
    // Every kept batch except possibly the input's last one holds batchRows_ records, so kept
    // batch k starts at k * batchRows_ in records_.
    const std::size_t first = nextBatch_ * batchRows_;
    const std::size_t end = std::min(records_.size(), first + batchRows_);
    batch = RowBatch{};
    batch.index = batchIndexes_[nextBatch_++];
    // The row number is taken from the batch's place in the whole input; for example, batch 5 of
    // 1000 rows starts at row 5000.
    batch.firstRow = batch.index * batchRows_;
    batch.rows = end - first;
    std::vector<std::string_view> fields;
    for (std::size_t k = first; k < end; ++k) {
        const Record& record = records_[k];
        fields.assign(record.fields.begin(), record.fields.end());
        RowOutcome outcome = AppendOutputRow(
            {table_, record.line, fields, record.unterminatedQuote}, format_, batch.output);
        if (!outcome.good) ++batch.failedRows;
        if (outcome.differingI || !outcome.wholeEntries) {
            batch.notes.push_back(
                {table_.name + ": line " + std::to_string(record.line), std::move(outcome)});
        }
    }
    return true;
}

LongOutput ComputeLongInput(std::string_view bytes, const std::string& name,
                            const MemorySettings& settings)
{
    TableSettings tableSettings = settings.table;
    LongTables tables(tableSettings);
    MessageText messages;
    try {
        RecordReader reader = ReaderOf(bytes, tableSettings);
        Record record;
        long rows = 0;
        if (reader.Next(record)) {
            const char delimiter = *reader.delimiter();
            TakeTabDecimalSeparator(delimiter, settings, tableSettings);
            // The page has a single input, so the file name used in messages is empty.
            tables.StartFile(delimiter, DecimalSeparatorOfFile(delimiter, tableSettings), record,
                             "");
            // The header is not counted, so rows counts only the data rows.
            for (; reader.Next(record); ++rows) tables.Add(record);
        }
        if (rows == 0) Report(messages.file(), name, "no rows to compute");
    } catch (const InputError& error) {
        Report(messages.file(), name, error.what());
    }
    // Rows are still written after a read error, from the groups gathered before it.
    LongOutput output{tables.format(), tables.Head(), {}, {}};
    RowNotes notes(messages.file());
    const GroupRowsWritten written = tables.AppendRows(
        [&](const std::string& where, const RowOutcome& outcome) { notes.Note(where, outcome); },
        output.rows.output);
    // Finish runs only after every row's note has been passed on.
    notes.Finish();
    output.rows.rows = written.rows;
    output.rows.failedRows = written.failedRows;
    output.messages = messages.Text();
    return output;
}

std::vector<std::string> HeaderColumns(std::string_view bytes, const MemorySettings& settings)
{
    std::vector<std::string> names;
    try {
        RecordReader reader = ReaderOf(bytes, settings.table);
        Record header;
        // Without a header row there are no columns to offer.
        if (!reader.Next(header)) return names;
        for (const std::string& field : header.fields) {
            const std::string name(TrimmedText(field));
            // Empty names and repeated names are skipped, and the first occurrence keeps its
            // place.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    } catch (const InputError&) {
        // Input that cannot be read has no columns to offer; the run says why.
    }
    return names;
}

std::string NotesMessages(const std::vector<NotedRow>& rows)
{
    MessageText text;
    RowNotes notes(text.file());
    // The notes go through the same RowNotes path as ComputeLongInput, so the messages read the
    // same.
    for (const NotedRow& row : rows) notes.Note(row.where, row.outcome);
    notes.Finish();
    return text.Text();
}

std::vector<std::vector<std::string>> OutputFields(std::string_view rows, char delimiter)
{
    // No lines are skipped, and the output is read back with the delimiter it was written with.
    RecordReader reader(BytesOf(rows), {delimiter, 0});
    std::vector<std::vector<std::string>> fields;
    Record record;
    while (reader.Next(record)) fields.push_back(std::move(record.fields));
    return fields;
}

}  // namespace batch
