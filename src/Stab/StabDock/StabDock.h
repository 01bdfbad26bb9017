#pragma once

#include "Dock/Dock.h"
#include "Stab/StabDock/IStabDock.h"

namespace Companion {

// The demonstration dock's model: the dock's model as it is. Nothing starts
// its unread-count relay. Main thread only.
class StabDock final : public Dock, public IStabDock {
public:
    using Dock::Dock;
};

} // namespace Companion
