#include "batch/batch_pipeline.h"

#include <chrono>
#include <string>
#include <utility>

namespace batch {
namespace {

// About a millisecond of work for a thread, so that handing batches over costs little.
constexpr std::size_t kBatchRows = 1024;
// A row with intervals is a hundred fits and more: a few make a batch, so that a file of a
// thousand tables keeps every thread busy.
constexpr std::size_t kBootstrapBatchRows = 8;
// A batch of huge fields is handed over early, so that a few of them bound the memory.
constexpr std::size_t kBatchBytes = 1 << 20;
// Rows the other threads may compute past a slow row: some 130,000 ordinary rows, fewer when
// their fields are long, so that the memory stays bounded.
constexpr std::size_t kMaxBatchesInFlight = 128;
constexpr std::size_t kMaxFieldBytesInFlight = 16 << 20;
constexpr std::chrono::milliseconds kProgressInterval{250};

}  // namespace

// Rows as read, their fields one after another in one string, then their output.
struct BatchPipeline::Batch {
    struct Row {
        const InputTable* input;
        long line;
        std::size_t firstField;  // index into fieldEnds
        std::size_t fieldCount;
        bool unterminatedQuote;
    };
    std::string fieldBytes;
    std::vector<std::size_t> fieldEnds;  // end of each field in fieldBytes
    std::vector<Row> rows;

    std::string output;
    std::vector<std::pair<const Row*, RowOutcome>> notes;  // rows with something to tell
    bool allGood = true;
    bool done = false;  // guarded by the pipeline's mutex
};

BatchPipeline::BatchPipeline(RowFormat format, Write write, Progress& progress, RowNotes& notes,
                             unsigned threads)
    : format_(std::move(format)),
      batchRows_(format_.bootstrap ? kBootstrapBatchRows : kBatchRows),
      write_(std::move(write)),
      progress_(progress),
      notes_(notes),
      filling_(std::make_unique<Batch>())
{
    for (unsigned k = 0; k < threads; ++k) threads_.emplace_back(&BatchPipeline::Work, this);
}

BatchPipeline::~BatchPipeline()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workQueued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void BatchPipeline::Add(const Record& record, const InputTable& input)
{
    Batch& batch = *filling_;
    batch.rows.push_back({&input, record.line, batch.fieldEnds.size(), record.fields.size(),
                          record.unterminatedQuote});
    for (const std::string& field : record.fields) {
        batch.fieldBytes += field;
        batch.fieldEnds.push_back(batch.fieldBytes.size());
    }
    if (batch.rows.size() == batchRows_ || batch.fieldBytes.size() >= kBatchBytes) {
        Submit();
        WriteFinished(false);
    }
}

bool BatchPipeline::Finish()
{
    if (!filling_->rows.empty()) Submit();
    WriteFinished(true);
    return allGood_;
}

void BatchPipeline::Submit()
{
    fieldBytesInFlight_ += filling_->fieldBytes.size();
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(filling_.get());
        inFlight_.push_back(std::move(filling_));
    }
    workQueued_.notify_one();
    filling_ = std::make_unique<Batch>();
}

void BatchPipeline::WriteFinished(bool all)
{
    std::unique_lock lock(mutex_);
    while (!inFlight_.empty()) {
        if (!inFlight_.front()->done) {
            const bool full = inFlight_.size() >= kMaxBatchesInFlight ||
                              fieldBytesInFlight_ >= kMaxFieldBytesInFlight;
            if (!all && !full) return;
            batchDone_.wait_for(lock, kProgressInterval);
            progress_.Update(rowsWritten_);
            continue;
        }
        const std::unique_ptr<Batch> batch = std::move(inFlight_.front());
        inFlight_.pop_front();
        lock.unlock();
        write_(batch->output);
        for (const auto& [row, outcome] : batch->notes) {
            notes_.Note(row->input->name + ": line " + std::to_string(row->line), outcome);
        }
        allGood_ = allGood_ && batch->allGood;
        rowsWritten_ += batch->rows.size();
        fieldBytesInFlight_ -= batch->fieldBytes.size();
        progress_.Update(rowsWritten_);
        lock.lock();
    }
}

void BatchPipeline::Work()
{
    std::vector<std::string_view> fields;
    for (;;) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            workQueued_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (queued_.empty()) return;
            batch = queued_.front();
            queued_.pop_front();
        }
        const std::string_view bytes = batch->fieldBytes;
        for (const Batch::Row& row : batch->rows) {
            fields.clear();
            for (std::size_t k = row.firstField; k < row.firstField + row.fieldCount; ++k) {
                const std::size_t begin = k == 0 ? 0 : batch->fieldEnds[k - 1];
                fields.push_back(bytes.substr(begin, batch->fieldEnds[k] - begin));
            }
            RowOutcome outcome = AppendOutputRow(
                {*row.input, row.line, fields, row.unterminatedQuote}, format_, batch->output);
            batch->allGood = batch->allGood && outcome.good;
            if (outcome.differingI || !outcome.wholeEntries) {
                batch->notes.emplace_back(&row, std::move(outcome));
            }
        }
        {
            const std::lock_guard lock(mutex_);
            batch->done = true;
        }
        batchDone_.notify_one();
    }
}

}  // namespace batch
