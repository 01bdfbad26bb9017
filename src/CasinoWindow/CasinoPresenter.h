#pragma once

#include "CasinoWindow/CasinoItem.h"
#include "CasinoWindow/CasinoView.h"
#include "CasinoWindow/ICasino.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/SynchronizedView.h"
#include "UI/Window/WindowPresenter.h"

#include <functional>
#include <memory>

namespace Companion {

// Makes a card under a parent; the card factory of the casinos tab.
using CasinoItemFactory = std::function<CasinoItem*(const CasinoItemData& data, Platform::Transform& parent)>;

// One card per partner of the model for one opening; each card's play
// presses open its link one at a time. Main thread only.
class CasinoPresenter final : public WindowPresenter<ICasino, CasinoView> {
public:
    using Inject = Platform::Dependencies<CasinoItemFactory>;

    // Throws ArgumentNullException naming "casinoItemFactory".
    explicit CasinoPresenter(std::shared_ptr<CasinoItemFactory> casinoItemFactory);

    void Initialize() override;

protected:
    void OnDispose() override;

private:
    struct Card {
        Platform::Ref<CasinoItem> Item;
        std::shared_ptr<Platform::Disposable> Subscription;
    };

    Card MakeCard(const CasinoItemData& data);
    static void DestroyCard(const Card& card);

    Platform::CompositeDisposable _disposables;
    std::shared_ptr<CasinoItemFactory> _casinoItemFactory;
    std::unique_ptr<Platform::SynchronizedView<CasinoItemData, Card>> _casinoItemViews;
};

} // namespace Companion
