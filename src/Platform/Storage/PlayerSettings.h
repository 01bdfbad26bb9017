#pragma once

#include "Platform/Storage/PersistentDataPath.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Platform::Storage {

// The engine's persistent settings: a string-keyed map whose values are ints,
// floats or strings, kept in memory and written to `settings.json` in its
// folder only by Save.
//
// Not thread-safe: create and use it on the main thread.
//
// The file is created owner-only (0600) and replaced atomically, so a reader
// sees the previous file or the new one, never a part. A file that cannot be
// parsed is reported through the warning hook, renamed aside to
// `settings.json.corrupt` (kept, never overwritten) and the store starts empty.
// A file that cannot be read at all is left in place and never saved over.
class PlayerSettings {
public:
    static constexpr std::string_view FileName = "settings.json";

    // Loads `folder`/settings.json when it exists. Every problem with the
    // file (unreadable, unparsable, set aside, not written) is a warning on
    // the engine log; none is thrown.
    explicit PlayerSettings(std::filesystem::path folder = PersistentDataPath());

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Reads return the default when the key is missing or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;

    // Setting a key replaces whatever kind it held.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    // Writes every value to disk: a temporary file in the same folder, synced,
    // then renamed over the settings file. Returns false (and warns) when the
    // write failed; the values stay in memory for the next attempt.
    bool Save();

    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T> T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    void Load();
    void RemoveStaleTemporaryFiles();
    void SetAside(const std::string& reason);

    std::filesystem::path _folder;
    std::filesystem::path _filePath;
    std::map<std::string, Value, std::less<>> _values;
    // Set when the file could not be read or, corrupt, not moved aside:
    // saving would destroy it.
    bool _saveBlocked = false;
};

} // namespace Platform::Storage
