#pragma once

#include "Dock/DockView.h"

namespace Companion {

// The demonstration dock's bar: the dock's bar under its own asset,
// "StabDockView". Main thread only.
class StabDockView final : public DockView {};

} // namespace Companion
