#pragma once

// A rule over several toggles: it decides whether a requested change of one
// of them is applied. Main thread only.

#include <functional>

namespace Companion {

class IToggle;

class IToggleGroup {
public:
    virtual ~IToggleGroup() = default;

    // True when the toggle was added (it was not listed yet).
    virtual bool Register(IToggle& toggle) = 0;
    // True when the toggle was listed.
    virtual bool Unregister(IToggle& toggle) = 0;
    // Decides a request to set `toggle` to `isOn`: `callback(true)` applies
    // it, `callback(false)` refuses it. For an unlisted toggle the callback
    // is not called at all, so the toggle keeps its value.
    virtual void SetIsOn(IToggle& toggle, bool isOn, const std::function<void(bool)>& callback) = 0;
};

} // namespace Companion
