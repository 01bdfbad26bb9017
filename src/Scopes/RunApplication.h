#pragma once

// The application's start for the player: registers the scene
// "Application", builds the application-wide scope over the player's
// objects (shipped configuration assets in `<assets>/config`, overridden by
// the user's --config folder) and sets the application's log level from
// --log-level. Returns the step that disposes the scope; the player runs it
// before the asset system, the scenes and the loop go. Main thread, before
// the first frame; build failures propagate to the player.

#include "Platform/Player/Player.h"

#include <functional>

namespace Companion {

std::function<void()> RunApplication(Platform::PlayerContext& context);

} // namespace Companion
