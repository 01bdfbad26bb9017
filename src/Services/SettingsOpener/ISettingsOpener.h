#pragma once

namespace Companion {

// Opens the application's page in the system settings, where a user who
// refused the camera can allow it. Main thread only.
class ISettingsOpener {
public:
    virtual ~ISettingsOpener() = default;

    // A failure is logged ("Exception while opening settings") and raised
    // again to the caller; on Linux there is no such page, so it always
    // fails with NotSupportedException.
    virtual void OpenSettings() = 0;
};

} // namespace Companion
