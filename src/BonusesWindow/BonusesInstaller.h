#pragma once

#include "Platform/Container/IInstaller.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Instantiate.h"

namespace Companion {

// The bonuses tab in the scene scope: IBonusesWindow (one model for the
// scene), its presenter and view, the description row template every card
// receives and the card factory over the card template. Placed in the
// scene, which sets both templates. Main thread only.
class BonusesInstaller : public Platform::Component, public Platform::IInstaller {
public:
    void SetCardTemplate(Platform::ObjectBuilder cardTemplate) { _cardTemplate = std::move(cardTemplate); }
    void SetDescriptionTemplate(Platform::ObjectBuilder descriptionTemplate) {
        _descriptionTemplate = std::move(descriptionTemplate);
    }

    void Install(Platform::ContainerBuilder& builder) override;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::ObjectBuilder _cardTemplate;
    Platform::ObjectBuilder _descriptionTemplate;
};

} // namespace Companion
