#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "batch/output_row.h"
#include "batch/progress.h"
#include "batch/record_reader.h"
#include "batch/row_notes.h"

namespace batch {

// Computes the rows in batches on several threads and writes their output rows in input order.
// A slow row holds up the writing of its own batch only: the other threads go on with the
// batches after it, up to a bound on the rows and bytes in flight, which bounds the memory.
class BatchPipeline {
public:
    using Write = std::function<void(std::string_view output)>;

    BatchPipeline(RowFormat format, Write write, Progress& progress, RowNotes& notes,
                  unsigned threads);
    ~BatchPipeline();
    BatchPipeline(const BatchPipeline&) = delete;
    BatchPipeline& operator=(const BatchPipeline&) = delete;

    // Queues a copy of the record of the input, which must outlive the pipeline; may write the
    // output of earlier batches.
    void Add(const Record& record, const InputTable& input);

    // Writes all that is queued. True when every row written so far gave its results.
    bool Finish();

private:
    struct Batch;

    void Submit();
    // Writes the batches done at the front; waits for more while too much is in flight, or
    // until all are written.
    void WriteFinished(bool all);
    void Work();

    const RowFormat format_;
    const std::size_t batchRows_;  // rows that make a batch
    const Write write_;
    Progress& progress_;
    RowNotes& notes_;

    std::unique_ptr<Batch> filling_;  // the batch that Add fills
    std::uint64_t rowsWritten_ = 0;
    std::size_t fieldBytesInFlight_ = 0;
    bool allGood_ = true;

    std::mutex mutex_;
    std::condition_variable workQueued_;
    std::condition_variable batchDone_;
    std::deque<std::unique_ptr<Batch>> inFlight_;  // in input order; guarded by mutex_
    std::deque<Batch*> queued_;                    // not yet taken by a thread; guarded by mutex_
    bool stopping_ = false;                        // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace batch
