#pragma once

#include "MainWindow/GreetingsZone/GreetingsZoneView.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// The child scope on the home view's object: the greetings zone's presenter
// and model, for as long as the view lives. Main thread only.
class MainWindowScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void Setup(GreetingsZoneView* greetingsZoneView) { _greetingsZoneView = greetingsZoneView; }

protected:
    void Configure(Platform::ContainerBuilder& builder) override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<GreetingsZoneView> _greetingsZoneView;
};

} // namespace Companion
