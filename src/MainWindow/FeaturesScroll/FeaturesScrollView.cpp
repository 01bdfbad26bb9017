/*
 * Starts and stops the idle motion of the feature cards as a group and takes the snap timing from
 * the injected configuration. Show and Hide both walk FeatureItems, which leaves out cards that no
 * longer exist. Construct has to come before Show, which does nothing without a configuration.
 */
#include "MainWindow/FeaturesScroll/FeaturesScrollView.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Container/IObjectResolver.h"

namespace Companion {

void FeaturesScrollView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &FeaturesScrollView::Construct);
}

void FeaturesScrollView::Construct(std::shared_ptr<IMainWindowConfig> mainWindowConfig,
                                   std::shared_ptr<ILogger> logger) {
    _mainWindowConfig = std::move(mainWindowConfig);
    _logger = std::move(logger);
    if (_mainWindowConfig) {
        const MotionParameters motion = _mainWindowConfig->ScrollMotionParameters();
        SetSnapDuration(motion.Time);
        SetSnapEase(motion.Ease);
    }
}

void FeaturesScrollView::SetFeatureItems(std::vector<FeatureItemView*> items) {
    _featureItems.assign(items.begin(), items.end());
}

std::vector<FeatureItemView*> FeaturesScrollView::FeatureItems() const {
    std::vector<FeatureItemView*> items;
    for (const Platform::Ref<FeatureItemView>& item : _featureItems) {
        if (item) {
            items.push_back(item.Get());
        }
    }
    return items;
}

void FeaturesScrollView::Show() {
    if (!_mainWindowConfig) {
        return;
    }
    for (FeatureItemView* item : FeatureItems()) {
        // Not awaited, so the cards run side by side; the token ends their motion with this pager
        // even if Hide is not called. The configuration goes in by reference and is kept alive by
        // _mainWindowConfig.
        TaskExtension::ForgetIgnoreOperationCancelledException(
            item->ActivateAsync(*_mainWindowConfig, GetCancellationTokenOnDestroy()), _logger,
            "Failed to activate feature item", this);
    }
}

void FeaturesScrollView::Hide() {
    for (FeatureItemView* item : FeatureItems()) {
        item->Deactivate();
    }
}

} // namespace Companion
