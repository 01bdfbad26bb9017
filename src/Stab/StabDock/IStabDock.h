#pragma once

#include "Dock/IDock.h"

namespace Companion {

// The demonstration dock's model: the dock's behaviour under its own type,
// so both bars are registered side by side and opened independently.
class IStabDock : public virtual IDock {};

} // namespace Companion
