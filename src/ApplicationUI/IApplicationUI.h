#pragma once

#include "Veltrane/IStateMachine.h"

namespace Companion {

// The user-interface state machine: every user-interface state names it as
// its machine and requests transitions and back navigation through it.
// Main thread only.
class IApplicationUI : public Veltrane::IStateMachine<IApplicationUI> {};

} // namespace Companion
