#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// Registers WebViewFactory as a singleton of the application-wide scope:
// each call makes a new WebView for its link. It has no state. Main
// thread, while the scope is configured.
class WebViewInstaller : public Platform::IInstaller {
public:
    void Install(Platform::ContainerBuilder& builder) override;
};

} // namespace Companion
