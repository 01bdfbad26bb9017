#pragma once

#include "Platform/Container/IInstaller.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Instantiate.h"

namespace Companion {

// The casinos tab in the scene scope: ICasino (one model for the scene),
// its presenter and view, and the card factory over the card template.
// Placed in the scene, which sets the template. Main thread only.
class CasinoInstaller : public Platform::Component, public Platform::IInstaller {
public:
    void SetCardTemplate(Platform::ObjectBuilder cardTemplate) { _cardTemplate = std::move(cardTemplate); }

    void Install(Platform::ContainerBuilder& builder) override;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::ObjectBuilder _cardTemplate;
};

} // namespace Companion
