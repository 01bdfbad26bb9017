#pragma once

#include "Common/SnapScroll/SnapScrollView.h"
#include "Db/MainWindowConfig/IMainWindowConfig.h"
#include "Logger/ILogger.h"
#include "MainWindow/FeaturesScroll/FeatureItemView.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Scene/Ref.h"

#include <memory>
#include <vector>

namespace Companion {

// The home window's pager of feature cards; it starts and stops the cards'
// idle motion. Main thread only.
class FeaturesScrollView : public SnapScrollView, public Platform::IInjectable {
public:
    void Inject(Platform::IObjectResolver& resolver) override;
    // Takes the configuration's snap timing.
    void Construct(std::shared_ptr<IMainWindowConfig> mainWindowConfig, std::shared_ptr<ILogger> logger);

    void SetFeatureItems(std::vector<FeatureItemView*> items);
    std::vector<FeatureItemView*> FeatureItems() const;

    // Starts every card's motion; a failure other than a stop is logged
    // "Failed to activate feature item".
    void Show();
    void Hide();

    Platform::Ease SnapEase() const override { return _snapEase; }
    void SetSnapEase(Platform::Ease ease) override { _snapEase = ease; }
    float SnapDuration() const override { return _snapDuration; }
    void SetSnapDuration(float seconds) override { _snapDuration = seconds; }

private:
    std::shared_ptr<IMainWindowConfig> _mainWindowConfig;
    std::shared_ptr<ILogger> _logger;
    Platform::Ease _snapEase = Platform::Ease::OutCubic;
    float _snapDuration = 0.3F;
    std::vector<Platform::Ref<FeatureItemView>> _featureItems;
};

} // namespace Companion
