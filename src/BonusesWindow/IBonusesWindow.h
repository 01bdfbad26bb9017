#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Utils/Data/BonusData.h"
#include "Utils/EDockCategory.h"

#include <string>

namespace Companion {

// The model of the bonuses tab: the user's promo codes, narrowed to one
// partner brand by a filter. One for the scene, so the loaded set and the
// filters outlive each view. Main thread only.
class IBonusesWindow {
public:
    virtual ~IBonusesWindow() = default;

    // The bonuses shown now (after the filter).
    virtual const Platform::ObservableList<BonusData>& Promocodes() const = 0;
    // The brand names the filter offers.
    virtual const Platform::ObservableList<std::string>& Filters() const = 0;
    // Emits Chat when the play button is pressed.
    virtual Platform::Observable<EDockCategory> GoToChat() const = 0;
    // False while a load runs, true after one has completed.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsInitialized() const = 0;
    // True when the last filtering left nothing to show.
    virtual Platform::ReadOnlyReactiveProperty<bool> IsNoBonusActive() const = 0;

    virtual void OnPlayButtonPressed() = 0;
    // Shows the bonuses of one brand; "All" (or an empty name) shows all.
    virtual void Filter(const std::string& filterName) = 0;
    // Replaces the loaded set with the server's promo codes. A failed
    // request fails the task; a bad record is skipped with a warning.
    virtual Platform::Task<> LoadBonuses(Platform::CancellationToken token) = 0;
    // Forgets the filters and the shown bonuses.
    virtual void ClearAll() = 0;
};

} // namespace Companion
