/*
 * Keeps typed settings in a map in memory and mirrors them to one JSON file. The constructor loads
 * the file; setters and deletes touch only the map, and nothing reaches the disk until Save. Each
 * value is stored under a tag for its type, such as {"volume": {"float": 0.5}}, so an int and a
 * float stay distinct across a round trip. Loading takes all entries or none: a file with unusable
 * content is renamed aside, and one that cannot be read or renamed blocks saving so that it is not
 * overwritten.
 */
#include "Platform/Storage/PlayerSettings.h"

#include "Platform/Log/Debug.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Storage {
namespace {

using Json = nlohmann::json;

// These tags are part of the file format. Renaming one would make Load reject existing files that
// use it.
constexpr const char* IntTag = "int";
constexpr const char* FloatTag = "float";
constexpr const char* StringTag = "string";

// Takes the error number first: building the message may allocate, and
// nothing promises that leaves errno alone.
std::string ErrnoText(int code, const std::string& what) {
    return what + ": " + std::strerror(code);
}

void Warn(const std::string& message) {
    Debug::LogWarning(message);
}

// JSON has no NaN or infinities; those floats travel as their usual names so a
// saved value never turns into a file that does not load.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

// Takes whole numbers too, so a 3 in the file loads as 3.0. Text other than the three names gives
// nullopt.
std::optional<float> FloatFromJson(const Json& json) {
    if (json.is_number()) {
        return json.get<float>();
    }
    if (json == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (json == "Infinity") {
        return std::numeric_limits<float>::infinity();
    }
    if (json == "-Infinity") {
        return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// One entry is an object with exactly one member naming its kind.
template <class Value> std::optional<Value> ValueFromJson(const Json& entry) {
    // Two members, as in {"int": 1, "float": 2}, would leave the type open, so such an entry is
    // refused.
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& tag = member.key();
    const Json& json = member.value();
    // The parser keeps non-negative integers as unsigned, so they are checked as such. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range test.
    if (tag == IntTag && json.is_number_unsigned()) {
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return Value(json.get<int>());
    }
    // Only negative numbers get this far, as the branch above returns for the unsigned ones. A
    // fraction under the int tag matches neither branch and ends as nullopt.
    if (tag == IntTag && json.is_number_integer()) {
        auto number = json.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return Value(static_cast<int>(number));
    }
    if (tag == FloatTag) {
        if (auto number = FloatFromJson(json)) {
            return Value(*number);
        }
        return std::nullopt;
    }
    if (tag == StringTag && json.is_string()) {
        return Value(json.get<std::string>());
    }
    return std::nullopt;
}

// Returns nullopt with `error` left empty when the file does not exist, and with a message when it
// exists but cannot be read. Load depends on that difference.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code != ENOENT) {
            error = ErrnoText(code, "cannot open " + path.string());
        }
        return std::nullopt;
    }
    struct stat status {};
    // A folder can be opened read-only as well, so the type is checked on the open descriptor.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = path.string() + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            const int code = errno;
            error = ErrnoText(code, "cannot read " + path.string());
            ::close(fd);
            return std::nullopt;
        }
        // A short read is normal; only a count of zero means the end of the file.
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        // write may take only a part: if 4096 of 10000 bytes went out, the next round sends the
        // remaining 5904.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// A data folder we create is owner-only, like the files in it.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(folder, ignored)) {
        return true;
    }
    // A failure here shows in the mkdir below.
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), ignored);
    }
    // Only this last folder gets mode 0700; missing parents are made with the default one. EEXIST
    // passes because another process may have created the folder since the check above.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        const int code = errno;
        error = ErrnoText(code, "cannot create " + folder.string());
        return false;
    }
    return true;
}

} // namespace

// _filePath is built from _folder, and members are initialised in declaration order, so _folder
// has to be declared first.
PlayerSettings::PlayerSettings(std::filesystem::path folder)
    : _folder(std::move(folder)), _filePath(_folder / FileName) {
    Load();
}

// True whatever type the key holds, so a getter of another type can still return its default.
bool PlayerSettings::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PlayerSettings::DeleteKey(std::string_view key) {
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
}

void PlayerSettings::DeleteAll() {
    _values.clear();
}

// Types are not converted: after SetInt("a", 1), GetFloat("a", 2) returns 2. T has to be exactly
// one of the types Value can hold.
template <class T> T PlayerSettings::Get(std::string_view key, T defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return defaultValue;
}

int PlayerSettings::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float PlayerSettings::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string PlayerSettings::GetString(std::string_view key, std::string defaultValue) const {
    return Get(key, std::move(defaultValue));
}

// An existing key may change its type here. The std::string for the key is built only when it is
// new.
void PlayerSettings::Set(std::string_view key, Value value) {
    if (auto found = _values.find(key); found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

void PlayerSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PlayerSettings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PlayerSettings::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void PlayerSettings::Load() {
    // Comes before reading, so leftovers go even when there is no settings file.
    RemoveStaleTemporaryFiles();
    std::string error;
    auto text = ReadWholeFile(_filePath, error);
    if (!text) {
        if (!error.empty()) {
            // Unreadable is not corrupt: leave the file where it is, and do
            // not replace what could not be read.
            _saveBlocked = true;
            Warn("Settings not loaded, " + error + "; settings will not be saved over it");
        }
        return;
    }
    // The false turns exceptions off: bad text, an empty file included, comes back as a discarded
    // value.
    Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetAside("it is not a JSON object (corrupt or truncated)");
        return;
    }
    // Filled on the side and moved in only after every entry has passed, so a bad one cannot leave
    // half of the settings loaded.
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, entry] : document.items()) {
        auto value = ValueFromJson<Value>(entry);
        if (!value) {
            SetAside("the entry '" + key + "' is not an int, float or string");
            return;
        }
        values.emplace(key, std::move(*value));
    }
    _values = std::move(values);
}

void PlayerSettings::RemoveStaleTemporaryFiles() {
    // A save cut short (the process killed before its rename) leaves its
    // temporary file behind; it never holds the settings, only a part.
    const std::string prefix = std::string(FileName) + ".tmp-";
    std::error_code error;
    // If the folder does not exist, the error overload yields an end iterator and the loop does
    // not run.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        // The 6 is the length of the suffix mkstemp puts in place of XXXXXX in Save.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

void PlayerSettings::SetAside(const std::string& reason) {
    // Never overwrite an earlier corrupt copy: each one may hold the only trace
    // of what the user had.
    std::filesystem::path aside = _filePath;
    aside += ".corrupt";
    std::error_code ignored;
    // Tries .corrupt, then .corrupt.1 and so on up to .corrupt.999. With the first two names
    // taken, the file becomes .corrupt.2.
    for (int suffix = 1; std::filesystem::exists(aside, ignored) && suffix < 1000; ++suffix) {
        aside = _filePath;
        aside += ".corrupt." + std::to_string(suffix);
    }
    if (::rename(_filePath.c_str(), aside.c_str()) != 0) {
        const int code = errno;
        // The bad file still has the settings name, so a later Save would replace it; blocking
        // keeps its contents. After a successful rename the name is free and saving goes on.
        _saveBlocked = true;
        Warn("Settings file " + _filePath.string() + " is unusable (" + reason + ") and " +
             ErrnoText(code, "could not be set aside") + "; settings will not be saved over it");
        return;
    }
    Warn("Settings file " + _filePath.string() + " is unusable (" + reason + "); set aside as " +
         aside.string() + ", starting with empty settings");
}

bool PlayerSettings::Save() {
    if (_saveBlocked) {
        Warn("Settings not saved: " + _filePath.string() + " holds data that could not be read or set aside");
        return false;
    }
    Json document = Json::object();
    for (const auto& [key, value] : _values) {
        if (const int* number = std::get_if<int>(&value)) {
            document[key] = {{IntTag, *number}};
        } else if (const float* real = std::get_if<float>(&value)) {
            document[key] = {{FloatTag, FloatToJson(*real)}};
        } else {
            document[key] = {{StringTag, std::get<std::string>(value)}};
        }
    }
    // Bytes that are not UTF-8 would make the writer throw; they are written as
    // replacement characters instead, so one odd value cannot stop every save.
    std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::string error;
    if (!EnsureFolder(_folder, error)) {
        Warn("Settings not saved, " + error);
        return false;
    }
    // Placed beside the target so that the rename stays within one file system. mkstemp fills in
    // the X's in place, so from then on the string holds the real name.
    std::string temporary = _filePath.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int code = errno;
        Warn("Settings not saved, " +
             ErrnoText(code, "cannot create a temporary file in " + _folder.string()));
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the settings name
    // on an incomplete file. The chain stops at the first step that fails.
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!written) {
        const int code = errno;
        error = ErrnoText(code, "cannot write " + temporary);
    }
    // Closes after a failed write too, but then keeps the earlier error for the message.
    if (::close(fd) != 0 && written) {
        const int code = errno;
        written = false;
        error = ErrnoText(code, "cannot close " + temporary);
    }
    // The rename swaps the file in one step, so a reader finds either the old settings or the new
    // ones in full.
    if (written && ::rename(temporary.c_str(), _filePath.c_str()) != 0) {
        const int code = errno;
        written = false;
        error = ErrnoText(code, "cannot replace " + _filePath.string());
    }
    // Up to here a failure has left the previous settings file untouched; only the temporary one
    // has to go.
    if (!written) {
        ::unlink(temporary.c_str());
        Warn("Settings not saved, " + error);
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    if (int folder = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace Platform::Storage
