#include "Common/CounterCircle/CounterCircles.h"

#include "Platform/Async/WhenAll.h"
#include "Platform/Reactive/SubscribeAwait.h"

namespace Companion {

void CounterCircles::OnEnable() {
    _disposable.Dispose();
    SnapScrollView* snapScroll = _snapScroll.Get();
    if (snapScroll == nullptr) {
        return;
    }
    _disposable = Platform::SubscribeAwait<int>(
        snapScroll->SnappedItemIndex(),
        [this](int index, Platform::CancellationToken token) { return ShowIndex(index, std::move(token)); },
        Platform::AwaitOperation::Sequential);
}

void CounterCircles::OnDisable() {
    _disposable.Dispose();
}

Platform::Task<> CounterCircles::ShowIndex(int index, Platform::CancellationToken token) {
    // The previous dot turns back and the new one widens; a dot that a cut
    // transition left between its looks goes on to the look it should have,
    // and a dot that already looks right starts nothing.
    std::vector<Platform::Task<>> transitions;
    for (int dot = 0; dot < static_cast<int>(_counterCircles.size()); ++dot) {
        Circle* circle = CircleAt(dot);
        const bool active = dot == index;
        if (circle == nullptr || circle->Shows(active)) {
            continue;
        }
        if (active) {
            transitions.push_back(circle->Activate(CircleEase(), TransitionDuration(), token));
        } else {
            transitions.push_back(circle->Deactivate(CircleEase(), TransitionDuration(), token));
        }
    }
    return Platform::WhenAll(std::move(transitions));
}

Circle* CounterCircles::CircleAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_counterCircles.size())) {
        return nullptr;
    }
    return _counterCircles[static_cast<std::size_t>(index)].Get();
}

} // namespace Companion
