#include "batch/memory_tables.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "batch/input_error.h"
#include "batch/message_text.h"
#include "batch/row_notes.h"
#include "batch/table_layout.h"
#include "batch/table_start.h"
#include "batch/text_decoding.h"

namespace batch {
namespace {

ByteSource BytesOf(std::string_view bytes)
{
    return [bytes, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return n;
    };
}

}  // namespace

MemoryTables::MemoryTables(std::string_view bytes, std::string name, const MemorySettings& settings,
                           Share share)
{
    TableSettings tableSettings = settings.table;
    format_ = FormatBeforeInput(tableSettings);
    MessageText messages;
    try {
        RecordReader reader(DecodedAsUtf8(BytesOf(bytes)),
                            {tableSettings.delimiter, tableSettings.skipLines});
        Record record;
        if (reader.Next(record)) {
            const char delimiter = *reader.delimiter();
            if (delimiter == '\t' && !tableSettings.decimalSeparator) {
                tableSettings.decimalSeparator = settings.tabDecimalSeparator;
                format_ = FormatBeforeInput(tableSettings);
            }
            TableStart start = StartTable(name, delimiter, record, tableSettings, messages.file());
            format_ = FormatOfFirstInput(tableSettings, start, false);
            table_ = std::move(start.table);
            for (bool more = start.firstRowIsData || reader.Next(record); more;
                 more = reader.Next(record)) {
                const std::size_t batch = rows_++ / kMemoryBatchRows;
                if (batch % share.count != share.index) continue;
                if (batchIndexes_.empty() || batchIndexes_.back() != batch) {
                    batchIndexes_.push_back(batch);
                }
                records_.push_back(std::move(record));
            }
        }
        if (rows_ == 0) Report(messages.file(), name, "no rows to compute");
    } catch (const InputError& error) {
        Report(messages.file(), name, error.what());
    } catch (const LayoutError& error) {
        Report(messages.file(), name, error.what());
    }
    head_ = settings.table.byteOrderMark ? "\xEF\xBB\xBF" : "";
    head_ += OutputHeader(format_);
    messages_ = messages.Text();
}

bool MemoryTables::Next(RowBatch& batch)
{
    if (nextBatch_ == batchIndexes_.size()) return false;
    const std::size_t first = nextBatch_ * kMemoryBatchRows;
    const std::size_t end = std::min(records_.size(), first + kMemoryBatchRows);
    batch = RowBatch{};
    batch.index = batchIndexes_[nextBatch_++];
    batch.firstRow = batch.index * kMemoryBatchRows;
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

std::string NotesMessages(const std::vector<NotedRow>& rows)
{
    MessageText text;
    RowNotes notes(text.file());
    for (const NotedRow& row : rows) notes.Note(row.where, row.outcome);
    notes.Finish();
    return text.Text();
}

std::vector<std::vector<std::string>> OutputFields(std::string_view rows, char delimiter)
{
    RecordReader reader(BytesOf(rows), {delimiter, 0});
    std::vector<std::vector<std::string>> fields;
    Record record;
    while (reader.Next(record)) fields.push_back(std::move(record.fields));
    return fields;
}

}  // namespace batch
