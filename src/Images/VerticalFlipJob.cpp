/*
 * Turns an image upside down by copying each row to its mirrored place. Images of more than one
 * batch are shared out: pool workers and the calling thread take batch numbers from one atomic
 * counter until none are left. Run waits for finished batches, not for the workers, so a busy pool
 * cannot hold it up; the caller can do every batch itself.
 */
#include "Images/VerticalFlipJob.h"

#include "Platform/Async/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace Companion {

namespace {

// Shared with the workers: one that starts after every batch was taken
// finds nothing to do and never touches the job's memory.
struct FlipBatches {
    VerticalFlipJob job;
    int batchCount = 0;
    std::atomic<int> nextBatch{0};
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;

    void RunBatches() {
        // fetch_add hands each batch number to exactly one thread, so no row is copied twice.
        for (int batch = nextBatch.fetch_add(1); batch < batchCount; batch = nextBatch.fetch_add(1)) {
            const int first = batch * VerticalFlipJob::BatchSize;
            const int last = std::min(first + VerticalFlipJob::BatchSize, job.Height);
            for (int index = first; index < last; ++index) {
                job.Execute(index);
            }
            // Counting under the mutex keeps Run from missing the wake-up, and makes the copied
            // rows visible to it.
            std::lock_guard lock(mutex);
            if (++finished == batchCount) {
                done.notify_all();
            }
        }
    }
};

} // namespace

void VerticalFlipJob::Execute(int index) const {
    const auto rowSize = static_cast<std::size_t>(RowSize);
    // With Height 3, row 0 goes to row 2 and row 1 stays in place.
    std::memcpy(Destination.data() + static_cast<std::size_t>(Height - 1 - index) * rowSize,
                Source.data() + static_cast<std::size_t>(index) * rowSize, rowSize);
}

void VerticalFlipJob::Run() const {
    // Rounds up: 65 rows make two batches, rows 0 to 63 and row 64.
    const int batchCount = (Height + BatchSize - 1) / BatchSize;
    if (batchCount <= 1) {
        for (int index = 0; index < Height; ++index) {
            Execute(index);
        }
        return;
    }
    auto batches = std::make_shared<FlipBatches>();
    batches->job = *this;
    batches->batchCount = batchCount;
    // One fewer than the batches, as the caller works too: 300 rows make 5 batches and at most 4
    // helpers.
    const int helpers =
        std::min<int>(batchCount - 1, static_cast<int>(Platform::ThreadPool::Shared().ThreadCount()));
    for (int helper = 0; helper < helpers; ++helper) {
        Platform::ThreadPool::Shared().Enqueue([batches] { batches->RunBatches(); });
    }
    batches->RunBatches();
    std::unique_lock lock(batches->mutex);
    batches->done.wait(lock, [&] { return batches->finished == batches->batchCount; });
}

} // namespace Companion
