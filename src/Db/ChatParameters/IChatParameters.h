#pragma once

namespace Companion {

// The chat's paging, keyboard and polling values. Read-only.
class IChatParameters {
public:
    virtual ~IChatParameters() = default;

    // The older page loads once the first visible message's index is at most this.
    virtual int PreLoadDifference() const = 0;
    // Not read at run time.
    virtual int SnapOffset() const = 0;
    // Canvas units added (truncated) to the keyboard's height as bottom padding.
    virtual float KeyboardTopPadding() const = 0;
    // Minutes between two requests of the manager's status.
    virtual float ManagerStatusRequestDelayMinutes() const = 0;
};

} // namespace Companion
