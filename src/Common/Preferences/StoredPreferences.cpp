/*
 * Forwards each preference call straight to the shared PlayerSettings, holding no cache, so reads
 * see whatever that object holds now. Initialize adds a save on focus loss, and Dispose ends that
 * subscription and saves a last time. Saving is otherwise left to an explicit Save.
 */
#include "Common/Preferences/StoredPreferences.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

StoredPreferences::StoredPreferences(std::shared_ptr<Platform::Storage::PlayerSettings> settings,
                                     std::shared_ptr<Platform::Storage::ApplicationFocus> focus)
    : _settings(std::move(settings)), _focus(std::move(focus)) {
    // The members are checked because the initialiser list has already moved from the parameters,
    // leaving them null.
    Platform::ThrowIfNull(_settings, "settings");
    Platform::ThrowIfNull(_focus, "focus");
}

bool StoredPreferences::Has(std::string_view key) const {
    return _settings->HasKey(key);
}

void StoredPreferences::Remove(std::string_view key) {
    _settings->DeleteKey(key);
}

void StoredPreferences::RemoveAll() {
    _settings->DeleteAll();
}

int StoredPreferences::GetInt(std::string_view key, int defaultValue) const {
    return _settings->GetInt(key, defaultValue);
}

void StoredPreferences::SetInt(std::string_view key, int value) {
    _settings->SetInt(key, value);
}

float StoredPreferences::GetFloat(std::string_view key, float defaultValue) const {
    return _settings->GetFloat(key, defaultValue);
}

void StoredPreferences::SetFloat(std::string_view key, float value) {
    _settings->SetFloat(key, value);
}

std::string StoredPreferences::GetString(std::string_view key, std::string defaultValue) const {
    return _settings->GetString(key, std::move(defaultValue));
}

void StoredPreferences::SetString(std::string_view key, std::optional<std::string> value) {
    if (!value) {
        _settings->DeleteKey(key);
        return;
    }
    _settings->SetString(key, std::move(*value));
}

void StoredPreferences::Save() {
    _settings->Save();
}

void StoredPreferences::Initialize() {
    // The callback captures this, so the connection must be cut before the object goes away;
    // Dispose does that.
    _focusConnection = _focus->OnFocusChanged([this](bool hasFocus) {
        if (!hasFocus) {
            _settings->Save();
        }
    });
}

void StoredPreferences::Dispose() {
    if (_disposed) {
        return;
    }
    // Set before the work, so a repeated call neither disconnects nor saves again.
    _disposed = true;
    _focusConnection.Disconnect();
    _settings->Save();
}

} // namespace Companion
