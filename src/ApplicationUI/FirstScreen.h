#pragma once

// The screens the application machine can open first, and how its choice
// reaches the user-interface machine: the scene scope registers a
// FirstScreenRequest next to the states that show these screens, and the
// request asks the machine for the state of the chosen screen.

#include "ApplicationUI/IApplicationUI.h"

#include <functional>
#include <string_view>

namespace Companion {

enum class FirstScreen {
    // The greetings screen, for a user without a working sign-in.
    Greetings,
    // The demonstration mode, for a demonstration token.
    Demonstration,
    // The loading screen after a sign-in with the stored token, claiming no bonus.
    Loading,
};

constexpr std::string_view NameOf(FirstScreen screen) {
    switch (screen) {
    case FirstScreen::Greetings:
        return "Greetings";
    case FirstScreen::Demonstration:
        return "Demonstration";
    case FirstScreen::Loading:
        return "Loading";
    }
    return "Unknown";
}

// Called on the main thread with the machine of the scene scope; queues one
// request without force.
using FirstScreenRequest = std::function<void(IApplicationUI& applicationUI, FirstScreen screen)>;

} // namespace Companion
