#pragma once

// The application's small persistent store: a string-keyed map of ints,
// floats and strings that survives restarts. Values reach the disk on Save
// and whenever the store saves by itself (focus loss, disposal). Typed values
// beyond the three kinds go through PreferencesExtensions.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace Companion {

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool Has(std::string_view key) const = 0;
    virtual void Remove(std::string_view key) = 0;
    // Deletes every key of the application.
    virtual void RemoveAll() = 0;

    // Each getter returns `defaultValue` when the key is missing or holds
    // another kind of value.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0F) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string defaultValue = {}) const = 0;
    // No value (std::nullopt) deletes the key instead.
    virtual void SetString(std::string_view key, std::optional<std::string> value) = 0;

    // Writes everything set so far to persistent storage.
    virtual void Save() = 0;
};

} // namespace Companion
