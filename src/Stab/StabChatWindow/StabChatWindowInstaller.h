#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// The demonstration chat window and its in-memory message store.
class StabChatWindowInstaller final : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
