/*
 * Binds the shared dock presenter to the demonstration dock's model and view types.
 */
#pragma once

#include "Dock/DockPresenter.h"
#include "Stab/StabDock/IStabDock.h"
#include "Stab/StabDock/StabDockView.h"

namespace Companion {

class StabDockPresenter final : public DockPresenterOf<IStabDock, StabDockView> {};

} // namespace Companion
