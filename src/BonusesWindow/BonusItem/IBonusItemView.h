/*
 * Splits a card into streams that report presses, getters read when a press is handled, and tasks
 * that play its motion. The presenter waits for each returned task before taking that stream's
 * next value, so a task should complete only once its motion has ended.
 */
#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

#include <string>

namespace Companion {

// What a bonus card's presenter uses of its view. Main thread only.
class IBonusItemView {
public:
    virtual ~IBonusItemView() = default;

    virtual Platform::Observable<Platform::Unit> OpenButtonClick() const = 0;
    virtual Platform::Observable<Platform::Unit> CopyButtonClick() const = 0;
    virtual Platform::Observable<Platform::Unit> ActivateButtonClick() const = 0;
    virtual Platform::Observable<Platform::Unit> OpenRulesButtonClick() const = 0;
    virtual const std::string& BrandName() const = 0;
    // The promo code's text as shown.
    virtual std::string Promocode() const = 0;
    // A reference to the view's own string; copy it to keep it past the view's life or the next
    // change.
    virtual const std::string& ActivationURL() const = 0;
    virtual const std::string& RulesURL() const = 0;

    virtual Platform::Task<> OpenAsync(Platform::CancellationToken token) = 0;
    virtual Platform::Task<> CloseAsync(Platform::CancellationToken token) = 0;
    virtual Platform::Task<> PlayCopyAnimation(Platform::CancellationToken token) = 0;
};

} // namespace Companion
