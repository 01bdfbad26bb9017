#pragma once

#include "BonusesWindow/BonusItem/BonusItemView.h"
#include "BonusesWindow/BonusesView.h"
#include "BonusesWindow/IBonusesWindow.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/SynchronizedView.h"
#include "UI/Window/WindowPresenter.h"

#include <functional>
#include <memory>

namespace Companion {

// Makes a bonus card under a parent; the card factory of the bonuses tab.
using BonusItemFactory = std::function<BonusItemView*(const BonusData& data, Platform::Transform& parent)>;

// One card per shown bonus for one opening, the filter options and the
// loading and no-bonuses looks. Main thread only.
class BonusesPresenter final : public WindowPresenter<IBonusesWindow, BonusesView> {
public:
    using Inject = Platform::Dependencies<BonusItemFactory, ILogger>;

    // Throws ArgumentNullException naming "bonusItemFactory".
    BonusesPresenter(std::shared_ptr<BonusItemFactory> bonusItemFactory, std::shared_ptr<ILogger> logger);

    void Initialize() override;

protected:
    // Waits for the first load, then filters by every chosen option.
    Platform::Task<> AfterShowAsync(Platform::CancellationToken token) override;
    void OnDispose() override;

private:
    Platform::Ref<BonusItemView> MakeCard(const BonusData& bonus);

    std::shared_ptr<BonusItemFactory> _bonusItemFactory;
    std::shared_ptr<ILogger> _logger;
    std::unique_ptr<Platform::SynchronizedView<BonusData, Platform::Ref<BonusItemView>>>
        _bonusSynchronizedViews;
    Platform::CompositeDisposable _disposables;
    Platform::CancellationTokenSource _tokenSource;
};

} // namespace Companion
