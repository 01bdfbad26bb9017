/*
 * Binds the concrete store to IPreferences, so consumers can ask for the interface without naming
 * the class behind it.
 */
#include "Common/Preferences/PreferencesInstaller.h"

#include "Common/Preferences/StoredPreferences.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void PreferencesInstaller::Install(Platform::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<StoredPreferences>().As<IPreferences>();
}

} // namespace Companion
