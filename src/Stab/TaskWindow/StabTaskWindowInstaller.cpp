/*
 * Registers the task window with the container, binding the ITaskModel interface to TaskModel and
 * pairing the presenter with its view.
 */
#include "Stab/TaskWindow/StabTaskWindowInstaller.h"

#include "Stab/TaskWindow/StabTaskPresenter.h"
#include "Stab/TaskWindow/TaskModel.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

void StabTaskWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ITaskModel, TaskModel, StabTaskPresenter, StabTaskView>(
        &builder);
}

} // namespace Companion
