#pragma once

#include <cstdint>
#include <span>

namespace Companion {

// Copies the rows of a top-row-first image into bottom-row-first memory,
// one row per index, so batches of rows can run on several workers.
struct VerticalFlipJob {
    static constexpr int BatchSize = 64;

    std::span<const std::uint8_t> Source;
    std::span<std::uint8_t> Destination;
    int RowSize = 0;
    int Height = 0;

    // Copies source row `index` to destination row Height - 1 - index.
    void Execute(int index) const;

    // Runs every row in batches of BatchSize on the shared thread pool,
    // the calling thread taking batches too, and returns when all are
    // copied.
    void Run() const;
};

} // namespace Companion
