#pragma once

#include "ApplicationUI/IApplicationUI.h"
#include "Platform/Container/Dependencies.h"
#include "Utils/EDockCategory.h"
#include "Veltrane/State.h"

#include <memory>

namespace Companion {

struct HandleCategoryStatePayload {
    EDockCategory Category = EDockCategory::None;
};

// Turns a tapped dock category into the tab state that shows it.
class HandleCategoryState final : public Veltrane::State<IApplicationUI, HandleCategoryStatePayload> {
public:
    using Payload = HandleCategoryStatePayload;
    using Inject = Platform::Dependencies<IApplicationUI>;

    explicit HandleCategoryState(std::shared_ptr<IApplicationUI> applicationUI);

protected:
    // Requests the tab state and completes; a category without one (None,
    // Music, Tasks, a value outside the enumeration) throws
    // ArgumentException "Unknown EDockCategory: <name or number>".
    Platform::Task<> ExecuteAsync(Payload payload, Platform::CancellationToken cancellationToken) override;

private:
    std::weak_ptr<IApplicationUI> _applicationUI;
};

} // namespace Companion
