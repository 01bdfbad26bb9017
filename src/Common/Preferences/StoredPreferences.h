#pragma once

// IPreferences over the engine's persistent settings. Holds no values of its
// own: every operation forwards to the settings store. Saves when the
// application loses focus and when disposed; no setter saves by itself.
//
// Owned by the application-wide scope (an entry point there). Main thread
// only.

#include "Common/Preferences/IPreferences.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Storage/ApplicationFocus.h"
#include "Platform/Storage/PlayerSettings.h"

#include <memory>

namespace Companion {

class StoredPreferences : public IPreferences, public Platform::IInitializable, public Platform::IDisposable {
public:
    using Inject =
        Platform::Dependencies<Platform::Storage::PlayerSettings, Platform::Storage::ApplicationFocus>;

    // Throws ArgumentNullException naming "settings" or "focus".
    StoredPreferences(std::shared_ptr<Platform::Storage::PlayerSettings> settings,
                      std::shared_ptr<Platform::Storage::ApplicationFocus> focus);

    bool Has(std::string_view key) const override;
    void Remove(std::string_view key) override;
    void RemoveAll() override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const override;
    void SetString(std::string_view key, std::optional<std::string> value) override;
    void Save() override;

    // Called by the container when the scope starts: subscribes to focus
    // changes, so that each loss of focus saves.
    void Initialize() override;
    // Called when the scope is disposed: unsubscribes, then saves. Later
    // calls do nothing.
    void Dispose() override;

private:
    std::shared_ptr<Platform::Storage::PlayerSettings> _settings;
    std::shared_ptr<Platform::Storage::ApplicationFocus> _focus;
    Platform::EventConnection _focusConnection;
    bool _disposed = false;
};

} // namespace Companion
