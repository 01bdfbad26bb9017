// The settings file as a damaged disk or another program may leave it: the
// store must load it or set it aside, and then save and read back what it
// holds.

#include "Platform/Storage/PlayerSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("companion-fuzz-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove(entry.path());
    }
    {
        std::ofstream file(folder / Platform::Storage::PlayerSettings::FileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Platform::Storage::PlayerSettings settings(folder);
    static_cast<void>(settings.GetString("QrGUID"));
    static_cast<void>(settings.GetInt("Tutorial"));
    settings.SetString("fuzz", "value");
    if (settings.Save()) {
        Platform::Storage::PlayerSettings reread(folder);
        if (reread.GetString("fuzz") != "value") {
            __builtin_trap();
        }
    }
    return 0;
}
