#pragma once

#include "Platform/Container/IInstaller.h"
#include "Platform/Scene/Instantiate.h"

namespace Companion {

// The bonuses tab in the scene scope: IBonusesWindow (one model for the
// scene), its presenter and view, the description row template every card
// receives and the card factory over the card template. The templates
// are the view builder's unless set. Main thread only.
class BonusesInstaller : public Platform::IInstaller {
public:
    BonusesInstaller();

    void SetCardTemplate(Platform::ObjectBuilder cardTemplate) { _cardTemplate = std::move(cardTemplate); }
    void SetDescriptionTemplate(Platform::ObjectBuilder descriptionTemplate) {
        _descriptionTemplate = std::move(descriptionTemplate);
    }

    void Install(Platform::ContainerBuilder& builder) override;

private:
    Platform::ObjectBuilder _cardTemplate;
    Platform::ObjectBuilder _descriptionTemplate;
};

} // namespace Companion
