#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers StoredPreferences in the application-wide scope as an entry
// point exposed as IPreferences. The scope must offer the engine's
// PlayerSettings and ApplicationFocus.
class PreferencesInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
