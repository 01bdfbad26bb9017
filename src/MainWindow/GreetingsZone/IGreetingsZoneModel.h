#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <optional>
#include <string>

namespace Companion {

class IGreetingsZoneModel {
public:
    virtual ~IGreetingsZoneModel() = default;

    // Opens the partner's site and completes when it has been closed.
    virtual Platform::Task<> OpenPartner(std::optional<std::string> url,
                                         Platform::CancellationToken token) = 0;
};

} // namespace Companion
