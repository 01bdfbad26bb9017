#pragma once

#include "Platform/Core/Exceptions.h"
#include "UI/Window/IWindowService.h"

namespace Companion {

// Opening or closing a window by a flag. Main thread only.
class WindowServiceExtensions {
public:
    WindowServiceExtensions() = delete;

    // Completed at once when the window's state already matches `isActive`;
    // otherwise opens it (dropping the model) or closes it. A null service
    // throws ArgumentNullException ("windowService") at the call.
    template <class TWindowModel>
    static Platform::Task<> SetActiveAsync(IWindowService* windowService, bool isActive,
                                           Platform::CancellationToken cancellationToken = {}) {
        Platform::ThrowIfNull(windowService, "windowService");
        if (windowService->IsOpen<TWindowModel>() == isActive) {
            return Platform::Task<>::CompletedTask();
        }
        if (!isActive) {
            return windowService->CloseAsync<TWindowModel>(cancellationToken);
        }
        return DropModel<TWindowModel>(windowService->OpenAsync<TWindowModel>(cancellationToken));
    }

    template <class TWindowModel>
    static Platform::Task<> SetActiveAsync(IWindowService* windowService, bool isActive,
                                           Platform::Transform* parent, bool instantiateInWorldSpace,
                                           Platform::CancellationToken cancellationToken = {}) {
        Platform::ThrowIfNull(windowService, "windowService");
        if (windowService->IsOpen<TWindowModel>() == isActive) {
            return Platform::Task<>::CompletedTask();
        }
        if (!isActive) {
            return windowService->CloseAsync<TWindowModel>(cancellationToken);
        }
        return DropModel<TWindowModel>(
            windowService->OpenAsync<TWindowModel>(parent, instantiateInWorldSpace, cancellationToken));
    }

private:
    template <class TWindowModel>
    static Platform::Task<> DropModel(Platform::Task<std::shared_ptr<TWindowModel>> opening) {
        std::shared_ptr<TWindowModel> model = co_await opening;
        static_cast<void>(model);
    }
};

} // namespace Companion
