#pragma once

#include "Platform/Core/Event.h"

#include <functional>

namespace Platform::Storage {

// The application's input focus as the player reports it: lost when the app
// goes to the background or is covered, regained when it comes back. Stores
// that keep data in memory save on focus loss.
//
// Main thread only: the player raises the change there, so handlers run there.
class ApplicationFocus {
public:
    // `handler` runs on every change, in subscription order, until the
    // returned connection ends; the connection may outlive this object.
    [[nodiscard]] EventConnection OnFocusChanged(std::function<void(bool hasFocus)> handler) {
        return _focusChanged.Add(std::move(handler));
    }

    // Called by the player (and tests) on every focus change.
    void RaiseFocusChanged(bool hasFocus) { _focusChanged.Invoke(hasFocus); }

private:
    Event<bool> _focusChanged;
};

} // namespace Platform::Storage
