/*
 * Registers the bonuses window, the description row template and the factory that turns a
 * BonusData into a finished card. The two builders are stored at construction, and cards are made
 * later, each time the resolved factory is called.
 */
#include "BonusesWindow/BonusesInstaller.h"

#include "BonusesWindow/BonusesPresenter.h"
#include "BonusesWindow/BonusesViewBuilder.h"
#include "BonusesWindow/BonusesWindow.h"
#include "Platform/Core/Exceptions.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/ObjectInjection.h"

namespace Companion {

BonusesInstaller::BonusesInstaller()
    : _cardTemplate(BonusesViewBuilder::BuildCard),
      _descriptionTemplate(BonusesViewBuilder::BuildDescriptionRow) {}

void BonusesInstaller::Install(Platform::ContainerBuilder& builder) {
    ContainerWindowExtensions::RegisterWindow<IBonusesWindow, BonusesWindow, BonusesPresenter, BonusesView>(
        &builder);
    builder.RegisterInstance(
        std::make_shared<BonusDescriptionTemplate>(BonusDescriptionTemplate{_descriptionTemplate}));
    builder.RegisterFactory<BonusItemFactory>([cardTemplate = _cardTemplate](
                                                  Platform::IObjectResolver& resolver) -> BonusItemFactory {
        // Checked when the factory is resolved, so a missing template fails there and not at the
        // first card.
        if (!cardTemplate) {
            throw Platform::ArgumentNullException("cardTemplate");
        }
        // The resolver and the partners service are resolved once and shared by the cards this
        // factory makes.
        return [cardTemplate, scope = resolver.Resolve<Platform::IObjectResolver>(),
                partners = resolver.Resolve<IPartnersService>()](const BonusData& data,
                                                                 Platform::Transform& parent) {
            Platform::GameObject& card = Platform::Instantiate(cardTemplate, parent.GetGameObject());
            // Injection comes before the setters, because SetDescriptionItems needs the injected
            // row template to build its rows.
            ObjectInjection::InjectObject(card, *scope);
            auto* view = card.GetComponent<BonusItemView>();
            if (view == nullptr) {
                throw Platform::InvalidOperationException("The bonus card template has no BonusItemView.");
            }
            view->SetBrandName(data.Brand);
            view->SetBonusValue(data.BonusValue);
            view->SetPromocode(data.Code);
            view->SetDescriptionItems(data.Description);
            view->SetBonusType(data.Type);
            view->SetActivationURL(data.ActivationURL);
            // Must stay ahead of ChangeAccent, which fits the logo slot to this sprite.
            view->SetLogoSprite(data.BonusImage);
            view->SetRulesURL(data.RulesURL);
            view->SetExpiredAt(data.ExpiredAt);
            // A brand that is no partner (warned of by the load) keeps the default accent.
            view->ChangeAccent(partners->Partners().Find(data.Brand));
            // The pointer does not own the card, which belongs to the scene. The time left is
            // already shown, but the countdown has not been started here.
            return view;
        };
    });
}

} // namespace Companion
