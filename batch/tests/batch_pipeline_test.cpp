#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_pipeline.h"

namespace {

using batch::Record;

const batch::InputTable kEightValues{"", {}, "."};

// Rows that keep a thread busy while the others go on: the fit of zeros in 000 and 111 takes
// 222,222 passes, and a table of mixed signs meets the pass bound.
const std::vector<std::string> kZerosIn000And111 = {"0", "1", "1", "1", "1", "1", "1", "0"};
const std::vector<std::string> kPassBound = {"1", "-3", "-7", "-6", "-8", "-2", "-7", "6"};

std::vector<Record> MixedRows(int count)
{
    std::vector<Record> records;
    for (int k = 0; k < count; ++k) {
        Record record;
        record.line = 2 * k + 1;
        if (k == 100 || k == 3000) {
            record.fields = kPassBound;
        } else if (k % 997 == 5) {
            record.fields = kZerosIn000And111;
        } else if (k % 500 == 7) {
            record.fields = {"1", "2"};
        } else {
            for (int cell = 0; cell < 8; ++cell)
                record.fields.push_back(std::to_string(1 + (k * 7 + cell * 13) % 50));
        }
        records.push_back(record);
    }
    return records;
}

// Over several threads and many batches, the output is what row after row alone gives.
TEST(BatchPipeline, WritesEveryRowInInputOrderWhateverItsSpeed)
{
    const batch::RowFormat format{.test = true};
    const std::vector<Record> records = MixedRows(5000);

    std::string expected;
    for (const Record& record : records) {
        const std::vector<std::string_view> fields(record.fields.begin(), record.fields.end());
        batch::AppendOutputRow({kEightValues, record.line, fields, false}, format, expected);
    }

    std::string written;
    batch::Progress silent(stderr, false);
    batch::RowNotes notes(stderr);
    batch::BatchPipeline pipeline(
        format, [&written](std::string_view output) { written += output; }, silent, notes, 3);
    for (const Record& record : records) pipeline.Add(record, kEightValues);
    EXPECT_FALSE(pipeline.Finish());
    EXPECT_EQ(written, expected);
}

// Each row draws its resamples from its own stream: one thread or two give the same bytes, and
// so does row after row alone.
TEST(BatchPipeline, IntervalsDoNotDependOnTheThreads)
{
    const batch::RowFormat format{.bootstrap = engine::BootstrapSettings{100}};
    const std::vector<Record> records = MixedRows(1100);

    std::string expected;
    for (const Record& record : records) {
        const std::vector<std::string_view> fields(record.fields.begin(), record.fields.end());
        batch::AppendOutputRow({kEightValues, record.line, fields, false}, format, expected);
    }
    for (const unsigned threads : {1u, 2u}) {
        std::string written;
        batch::Progress silent(stderr, false);
        batch::RowNotes notes(stderr);
        batch::BatchPipeline pipeline(
            format, [&written](std::string_view output) { written += output; }, silent, notes,
            threads);
        for (const Record& record : records) pipeline.Add(record, kEightValues);
        pipeline.Finish();
        EXPECT_EQ(written, expected) << threads << " threads";
    }
}

TEST(BatchPipeline, FinishesTrueWhenEveryRowGaveResults)
{
    std::string written;
    batch::Progress silent(stderr, false);
    batch::RowNotes notes(stderr);
    batch::BatchPipeline pipeline(
        batch::RowFormat{}, [&written](std::string_view output) { written += output; }, silent,
        notes, 2);
    Record record{4, {"10", "20", "30", "40", "50", "60", "70", "80"}, false};
    pipeline.Add(record, kEightValues);
    EXPECT_TRUE(pipeline.Finish());
    EXPECT_EQ(written, "4,-1.22,0.95,-0.27,\n");
}

}  // namespace
