#pragma once

#include "Db/MainWindowConfig/IMainWindowConfig.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Utils/EFeatureType.h"

#include <optional>
#include <vector>

namespace Companion {

// One card of the features pager. While the home window is shown its
// images drift: each turns and slides sideways by a random amount, pauses,
// returns to its resting pose and pauses again. Main thread only.
class FeatureItemView : public Platform::Component {
public:
    void Setup(EFeatureType selfFeature, Platform::Button* button,
               std::vector<Platform::RectTransform*> images);

    // The card's feature, once per press.
    Platform::Observable<EFeatureType> FeatureButtonPressed() const;
    EFeatureType Feature() const { return _selfFeature; }

    // Runs the idle motion until Deactivate, `token` or the card's
    // destruction ends it (as cancelled).
    Platform::Task<> ActivateAsync(const IMainWindowConfig& mainWindowConfig,
                                   Platform::CancellationToken token);
    void Deactivate();

protected:
    bool ReceivesFrameCalls() const override { return false; }
    void OnDestroy() override { Deactivate(); }

private:
    Platform::Task<> CycleAsync(Platform::RectTransform& image, const IMainWindowConfig& config,
                                Platform::CancellationToken token);

    std::vector<Platform::Ref<Platform::RectTransform>> _imageTransform;
    EFeatureType _selfFeature = EFeatureType::None;
    Platform::Ref<Platform::Button> _button;
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
};

} // namespace Companion
