// Writes settings or image-cache entries without end, printing one byte on
// standard output after each write has returned, until it is killed.
//   companion_crash_writer settings FOLDER
//   companion_crash_writer images FOLDER

#include "CrashWriter/CrashWriter.h"

#include "Common/Sql/SqlService.h"
#include "Images/ImageCache.h"
#include "Images/ImageDecoder.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Storage/PersistentDataPath.h"
#include "Platform/Storage/PlayerSettings.h"

#include <cstdio>
#include <string_view>
#include <unistd.h>

namespace {

// Reports each finished write as one byte, sent with an unbuffered write so that it is in the pipe
// at once and outlives a kill. The settings and image loops both call this only after their write
// has completed, so the reader's count never runs ahead of the work. A failed write of the byte
// ends the process.
void Tick() {
    const char byte = 'x';
    if (::write(STDOUT_FILENO, &byte, 1) != 1) {
        _exit(0);
    }
}

int WriteSettings(const std::filesystem::path& folder) {
    Platform::Storage::PlayerSettings settings(folder);
    // Going on from the stored number keeps generations rising across runs; an empty folder starts
    // at 1.
    int generation = settings.GetInt("generation", 0);
    while (true) {
        ++generation;
        settings.SetInt("generation", generation);
        // The payload is derived from the generation and saved with it, so a file mixing two saves
        // can be recognised.
        settings.SetString("payload", CrashWriting::SettingsPayload(generation));
        if (!settings.Save()) {
            return 1;
        }
        Tick();
    }
}

Platform::Task<Companion::ImageInfo> Produce(const int& index, Platform::CancellationToken) {
    return Platform::Task<Companion::ImageInfo>::FromResult(CrashWriting::EntryImage(index));
}

int WriteImages(const std::filesystem::path& folder) {
    Platform::PlayerLoop loop;
    Platform::Storage::SetPersistentDataPath(folder);
    auto sql = Companion::SqlService::OpenOrSetAside(folder).Service;
    auto cache = std::make_shared<Companion::ImageCache>(sql, std::make_shared<Companion::ImageDecoder>(),
                                                         std::make_shared<Companion::EngineLogger>());
    cache->Initialize();
    for (int index = 0;; ++index) {
        Platform::Task<Companion::ImageInfo> lookup =
            cache->GetAsync(CrashWriting::ImageKey(index), index, &Produce);
        // The lookup is driven by running frames of this process's own loop until it completes.
        while (!lookup.IsCompleted()) {
            loop.RunFrame(1.0 / 60);
        }
        lookup.Result();
        Tick();
    }
}

} // namespace

int main(int argc, char** argv) {
    // Program name, mode and folder make three arguments. A wrong count or unknown mode exits with
    // 2, a failed settings save with 1.
    if (argc != 3) {
        std::fputs("usage: companion_crash_writer settings|images FOLDER\n", stderr);
        return 2;
    }
    const std::string_view mode = argv[1];
    if (mode == "settings") {
        return WriteSettings(argv[2]);
    }
    if (mode == "images") {
        return WriteImages(argv[2]);
    }
    return 2;
}
