/*
 * Runs a coroutine that sets a sprite, waits and repeats until its token is cancelled. OnEnable
 * starts it with a token linked to the object's destruction, and OnDisable cancels that token
 * through Stop. The setters' fields are read again in every round.
 */
#include "UI/Components/SpriteSwitcher.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Device/Random.h"

#include <algorithm>
#include <cmath>

namespace Companion {

void SpriteSwitcher::OnEnable() {
    // Cancels a loop still running from an earlier enabling, so two loops don't set sprites on the
    // same image.
    Stop();
    _isActiveCancellationTokenSource =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy()});
    Platform::Forget(SwitchAsync(_isActiveCancellationTokenSource->Token()));
}

void SpriteSwitcher::OnDisable() {
    Stop();
}

void SpriteSwitcher::Stop() {
    if (_isActiveCancellationTokenSource) {
        // Moved out first: the loop ends inside Cancel.
        Platform::CancellationTokenSource source = std::move(*_isActiveCancellationTokenSource);
        _isActiveCancellationTokenSource.reset();
        source.Cancel();
    }
}

float SpriteSwitcher::NextDelay() const {
    const float delay = _randomDelay ? Platform::Random::Range(_delayRange.x, _delayRange.y) : _frameDelay;
    // A negative or broken delay waits the one frame a zero delay waits.
    return std::isfinite(delay) ? std::max(delay, 0.0F) : 0.0F;
}

Platform::Task<> SpriteSwitcher::SwitchAsync(Platform::CancellationToken cancellationToken) {
    int index = -1;
    while (!cancellationToken.IsCancellationRequested()) {
        const auto count = static_cast<int>(_sprites.size());
        if (count == 0) {
            co_return;
        }
        // Starting from -1, three sprites give 0, 1, 2, 0. The count is read anew each round, so a
        // shortened list stays in range: index 4 with 3 sprites left gives 5 % 3 = 2.
        index = _randomSprite ? Platform::Random::Range(0, count) : (index + 1) % count;
        _image->SetSprite(_sprites[static_cast<std::size_t>(index)]);
        Platform::Task<> delay =
            Platform::Delay(NextDelay(), Platform::DelayType::DeltaTime, cancellationToken);
        try {
            // Cancelling during the wait throws here; catching it lets the task end normally.
            co_await delay;
        } catch (const Platform::OperationCanceledException&) {
            co_return;
        }
    }
}

} // namespace Companion
