#pragma once

#include "Platform/Container/IInstaller.h"
#include "Platform/Scene/Instantiate.h"

namespace Companion {

// The casinos tab in the scene scope: ICasino (one model for the scene),
// its presenter and view, and the card factory over the card template.
// The templates are the view builder's unless set. Main thread only.
class CasinoInstaller : public Platform::IInstaller {
public:
    CasinoInstaller();

    void SetCardTemplate(Platform::ObjectBuilder cardTemplate) { _cardTemplate = std::move(cardTemplate); }

    void Install(Platform::ContainerBuilder& builder) override;

private:
    Platform::ObjectBuilder _cardTemplate;
};

} // namespace Companion
