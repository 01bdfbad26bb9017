/*
 * Registers the window's model, presenter and view, then a factory that makes cards. Resolving
 * that factory yields a function, and each call of it instantiates the template under a parent,
 * injects it and fills it from one partner's data.
 */
#include "CasinoWindow/CasinoInstaller.h"

#include "CasinoWindow/Casino.h"
#include "CasinoWindow/CasinoPresenter.h"
#include "CasinoWindow/CasinoViewBuilder.h"
#include "Platform/Core/Exceptions.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/ObjectInjection.h"

namespace Companion {

CasinoInstaller::CasinoInstaller() : _cardTemplate(CasinoViewBuilder::BuildCard) {}

void CasinoInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<ICasino, Casino, CasinoPresenter, CasinoView>(&builder);
    // The template is copied here, so SetCardTemplate has an effect only before Install.
    builder.RegisterFactory<CasinoItemFactory>(
        [cardTemplate = _cardTemplate](Platform::IObjectResolver& resolver) -> CasinoItemFactory {
            if (!cardTemplate) {
                throw Platform::ArgumentNullException("cardTemplate");
            }
            // The returned function runs after this one has ended, so it holds the scope it
            // resolved and not the resolver reference.
            return CasinoItemFactory([cardTemplate, scope = resolver.Resolve<Platform::IObjectResolver>()](
                                         const CasinoItemData& data, Platform::Transform& parent) {
                Platform::GameObject& card = Platform::Instantiate(cardTemplate, parent.GetGameObject());
                ObjectInjection::InjectObject(card, *scope);
                auto* item = card.GetComponent<CasinoItem>();
                if (item == nullptr) {
                    throw Platform::InvalidOperationException("The casino card template has no CasinoItem.");
                }
                item->SetAccentColor(data.AccentColor);
                item->SetUrl(data.Url);
                item->SetLogo(data.TextLogo);
                return item;
            });
        });
}

} // namespace Companion
