#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "UI/Window/FadeWindowView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Companion {

// The first screen: a pager of virtual-reality environments over a
// background that shows the environment in view, a hint arrow, the scan
// button and the policy button. Built by the "GreetingsWindowView" asset
// builder. Main thread only.
class GreetingsWindowView : public FadeWindowView {
public:
    struct Parts {
        Platform::Button* ScanButton = nullptr;
        Platform::Button* OpenPolicyButton = nullptr;
        Platform::Image* BackgroundImage = nullptr;
        // One background per page, in page order.
        std::vector<std::shared_ptr<Platform::Sprite>> EnvironmentMaterials;
        // The pager's snapped page, current value first.
        std::function<Platform::Observable<int>()> SnappedItemIndex;
        // The hint arrow's loop, run from the end of the fade-in until the hide.
        std::function<Platform::Task<>(Platform::CancellationToken)> AnimateArrow;
    };
    void Setup(Parts parts);

    Platform::Observable<Platform::Unit> ScanButtonClicked() const { return _parts.ScanButton->OnClick(); }
    Platform::Observable<Platform::Unit> OpenPolicyClicked() const {
        return _parts.OpenPolicyButton->OnClick();
    }
    Platform::Observable<int> SnappedItemIndex() const;

    // The background of page `targetEnvironmentIndex`; a negative index, or
    // one without a background, changes nothing.
    void ChangeEnvironment(int targetEnvironmentIndex);

    const Parts& GetParts() const { return _parts; }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;
    void OnDestroyInternal() override;

private:
    void StopArrow();

    Parts _parts;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    // Stands for the pager until one is set.
    Platform::ReactiveProperty<int> _firstPage{0};
};

} // namespace Companion
