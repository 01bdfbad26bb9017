// A process killed with SIGKILL at random moments while it writes: what it
// stored must always be the old value or the new one, and the next start
// must read it.

#include "Common/Sql/SqlService.h"
#include "CrashWriter/CrashWriter.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/Storage/PlayerSettings.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Each round starts a separate writer process on a folder, kills it mid-work, then opens the same
// folder in the test process and compares what it reads with values recomputed from an entry's
// number. The bytes the writer sends through a pipe tell the test how many writes had finished,
// which sets the least that must have survived. Both tests keep one folder for all their rounds,
// so what one kill leaves behind is the starting state of the next. The random generators have
// fixed seeds, so the write counts and spin lengths repeat, while the exact moment of the kill
// still depends on scheduling.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The writer on `folder`, killed after it has reported `writes` finished
// writes and then a random short spin more, so that the kill lands at a
// different point of the next write each time.
void RunAndKill(const char* mode, const fs::path& folder, int writes, std::mt19937& random) {
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, so each byte it prints can be read
    // here as one finished write.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string path = folder.string();
    // posix_spawn takes an argument array of non-const pointers ended by a null one. The folder's
    // text is held in a local string because the array only points into it.
    std::vector<char*> arguments{const_cast<char*>(CRASH_WRITER_PATH), const_cast<char*>(mode),
                                 const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, CRASH_WRITER_PATH, &actions, nullptr, arguments.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    char byte = 0;
    for (int write = 0; write < writes; ++write) {
        // Blocks until the next write is reported. With the parent's copy of the write end closed,
        // a writer that exits early gives a read of 0 here instead of a wait without end. For 0
        // writes nothing is read, and the kill may land while the writer is still starting.
        ASSERT_EQ(::read(output[0], &byte, 1), 1) << "the writer stopped on its own";
    }
    // Volatile keeps the compiler from removing the loop, whose only purpose is to let time pass.
    volatile std::uint64_t spin = 0;
    const std::uint64_t spins = std::uniform_int_distribution<std::uint64_t>(0, 400'000)(random);
    for (std::uint64_t index = 0; index < spins; ++index) {
        spin = spin + index;
    }
    ::kill(child, SIGKILL);
    // Waiting reaps the child, so it can no longer be writing when the caller opens the folder.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(output[0]);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
}

TEST(CrashSafetyTests, SettingsKilledWhileSavingAreAlwaysTheOldOrTheNewFile) {
    Testing::TempDir folder;
    std::mt19937 random(20261227);
    int lastFinished = 0;
    for (int round = 0; round < 200; ++round) {
        const int writes = std::uniform_int_distribution<int>(0, 2)(random);
        RunAndKill("settings", folder.Path(), writes, random);
        // The capture must exist before the settings are loaded, so that a complaint logged during
        // the load is seen.
        Platform::LogCapture capture;
        Platform::Storage::PlayerSettings settings(folder.Path());
        const int generation = settings.GetInt("generation", 0);
        ASSERT_TRUE(capture.Entries().empty()) << "round " << round << ": " << capture.Entries()[0].Message;
        // The writer counts on from the stored generation. If the last round read 7 and 2 writes
        // were reported, 8 and 9 were saved, so at least 9 must be read. It can be more, since the
        // writer keeps saving during the spin.
        ASSERT_GE(generation, lastFinished + writes) << "round " << round << ": a finished save was lost";
        // Generation 0 means no save has reached the folder yet, so there is no payload to
        // compare.
        if (generation > 0) {
            ASSERT_EQ(settings.GetString("payload"), CrashWriting::SettingsPayload(generation))
                << "round " << round << ": a torn or mixed file";
        }
        lastFinished = generation;
    }
    // Only the settings file: nothing set aside, and the temporary files of
    // the saves cut short were cleared at the next start.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

class ImageCacheCrashTests : public Testing::PlayerLoopFixture {};

TEST_F(ImageCacheCrashTests, CacheKilledWhileWritingNeverServesATornImageAndFetchesWhatIsMissing) {
    Testing::TempDir folder;
    std::mt19937 random(1227);
    auto logger = std::make_shared<Companion::EngineLogger>();
    for (int round = 0; round < 200; ++round) {
        const int writes = std::uniform_int_distribution<int>(0, 3)(random);
        RunAndKill("images", folder.Path(), writes, random);

        Platform::Storage::SetPersistentDataPath(folder.Path());
        Companion::SqlService::OpenResult opened = Companion::SqlService::OpenOrSetAside(folder.Path());
        ASSERT_FALSE(opened.SetAside.has_value()) << "round " << round << ": the index was damaged";
        auto cache = std::make_shared<Companion::ImageCache>(
            opened.Service, std::make_shared<Companion::ImageDecoder>(), logger);
        cache->Initialize();
        // The writer starts at index 0 each run: the first entries are the
        // ones it may have been writing.
        for (int index = 0; index <= writes; ++index) {
            int produced = 0;
            // Counting the calls tells a stored entry from a fetched one. The image made here is
            // the one the writer makes for the same index, so the pixel check below holds in both
            // cases.
            auto produce = [&produced](const int& key, Platform::CancellationToken) {
                ++produced;
                return Platform::Task<Companion::ImageInfo>::FromResult(CrashWriting::EntryImage(key));
            };
            Platform::Task<Companion::ImageInfo> lookup =
                cache->GetAsync(CrashWriting::ImageKey(index), index, produce);
            ASSERT_TRUE(StepUntil([&] { return lookup.IsCompleted(); }, 200'000)) << "round " << round;
            ASSERT_TRUE(lookup.IsCompletedSuccessfully()) << "round " << round << " entry " << index;
            const Companion::ImageInfo expected = CrashWriting::EntryImage(index);
            const Companion::ImageInfo& served = lookup.Result();
            // The four-iterator form of std::equal also compares the lengths, so a truncated image
            // fails too.
            ASSERT_TRUE(served.Width() == expected.Width() && served.Height() == expected.Height() &&
                        std::equal(served.Data().begin(), served.Data().end(), expected.Data().begin(),
                                   expected.Data().end()))
                << "round " << round << " entry " << index << ": a torn image was served";
            // With 2 reported writes, entries 0 and 1 must come from the cache. Entry 2 may have
            // been cut short, so producing it again is allowed.
            if (index < writes) {
                EXPECT_EQ(produced, 0) << "round " << round << ": a finished entry was lost";
            }
        }
        cache->Dispose();
        opened.Service->Dispose();
        Platform::Storage::SetPersistentDataPath({});
    }
}

} // namespace
