#include "BonusesWindow/BonusItem/BonusItemScope.h"

#include "BonusesWindow/BonusItem/BonusItemModel.h"
#include "BonusesWindow/BonusItem/BonusItemPresenter.h"
#include "Platform/Container/ContainerBuilder.h"

namespace Companion {

void BonusItemScope::Configure(Platform::ContainerBuilder& builder) {
    // Not owned: the view is a component of the card, which owns this scope.
    builder.RegisterEntryPoint<BonusItemPresenter>().WithParameter(
        std::shared_ptr<IBonusItemView>(std::shared_ptr<void>(), _view.Get()));
    builder.Register<BonusItemModel>(Platform::Lifetime::Singleton).As<IBonusItemModel>();
}

} // namespace Companion
