#pragma once

#include "BonusesWindow/BonusItem/IBonusItemModel.h"
#include "BonusesWindow/BonusItem/IBonusItemView.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/CompositeDisposable.h"

#include <memory>

namespace Companion {

// Joins one bonus card's view to its model while the card lives: the expand
// button, the copy and the two links, each stream handled one value at a
// time. Main thread only.
class BonusItemPresenter final : public Platform::IInitializable, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IBonusItemView, IBonusItemModel>;

    BonusItemPresenter(std::shared_ptr<IBonusItemView> view, std::shared_ptr<IBonusItemModel> model);

    void Initialize() override;
    void Dispose() override { _disposables.Dispose(); }

private:
    Platform::CompositeDisposable _disposables;
    std::shared_ptr<IBonusItemView> _view;
    std::shared_ptr<IBonusItemModel> _model;
};

} // namespace Companion
