#include "Platform/Storage/PersistentDataPath.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Platform::Storage {
namespace {

std::filesystem::path& OverriddenPath() {
    static std::filesystem::path path;
    return path;
}

// An environment value counts only when set to an absolute path, as the base
// directory rules ask; a relative one would follow the working directory.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// Without HOME the account's own entry still knows the home folder.
std::filesystem::path HomeFromAccount() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    std::filesystem::path home(found->pw_dir);
    return home.is_absolute() ? home : std::filesystem::path();
}

} // namespace

std::filesystem::path PersistentDataPath() {
    if (!OverriddenPath().empty()) {
        return OverriddenPath();
    }
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"); !dataHome.empty()) {
        return dataHome / "companion";
    }
    auto home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) {
        home = HomeFromAccount();
    }
    if (!home.empty()) {
        return home / ".local" / "share" / "companion";
    }
    // No home at all: stay beside the working directory rather than fail.
    return std::filesystem::path(".local") / "share" / "companion";
}

void SetPersistentDataPath(std::filesystem::path path) {
    OverriddenPath() = std::move(path);
}

} // namespace Platform::Storage
