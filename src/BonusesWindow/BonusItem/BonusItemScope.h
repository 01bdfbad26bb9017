#pragma once

#include "BonusesWindow/BonusItem/BonusItemView.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// The child scope a bonus card carries: its model and its presenter (an
// entry point), built when the card is instantiated and disposed with it.
class BonusItemScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void SetView(BonusItemView* view) { _view = Platform::Ref<BonusItemView>(view); }

protected:
    void Configure(Platform::ContainerBuilder& builder) override;
    void OnDestroy() override { DisposeScope(); }
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<BonusItemView> _view;
};

} // namespace Companion
