#pragma once

#include "Veltrane/IStateMachine.h"

namespace Companion {

// The application state machine, which carries the application from its
// start to its first screen; its two states name it as their machine.
// Main thread only.
class IApplication : public Veltrane::IStateMachine<IApplication> {};

} // namespace Companion
