#pragma once

#include "MainWindow/FeaturesScroll/FeaturesScrollView.h"
#include "MainWindow/GreetingsZone/GreetingsZoneView.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UI/GeneralElements/ArrowView.h"
#include "UI/Window/FadeWindowView.h"

#include <memory>
#include <string>
#include <vector>

namespace Companion {

// The home window's view: partner header, greetings zone, features pager
// with page dots and hint arrow, and the FAQ button. Main thread only.
class MainWindowView : public FadeWindowView {
public:
    struct Parts {
        ArrowView* Arrow = nullptr;
        FeaturesScrollView* FeaturesScroll = nullptr;
        Platform::Button* OpenFAQButton = nullptr;
        GreetingsZoneView* GreetingsZone = nullptr;
        Platform::Image* PartnerLogo = nullptr;
        Platform::Image* PartnerTextLogo = nullptr;
        Platform::Text* Username = nullptr;
        // Graphics that wear the partner's accent colour.
        std::vector<Platform::Graphic*> Accented;
    };
    void Setup(Parts parts);

    Platform::Observable<Platform::Unit> OpenFAQObservable() const;
    std::vector<FeatureItemView*> FeatureItems() const;
    Platform::Task<> StartGreetingsZoneAnimation(Platform::CancellationToken token);
    void ResetOpacity(bool isVisible);

    void SetPartnerURL(std::string url);
    // None clears the image (and hides it).
    void SetPartnerLogo(std::shared_ptr<Platform::Sprite> sprite);
    void SetPartnerTextLogo(std::shared_ptr<Platform::Sprite> sprite);
    void SetUsername(const std::string& username);
    // The partner's colour where it has one (alpha above 0), else the gold.
    void SetAccentColor(Platform::Color color);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    Platform::Ref<ArrowView> _arrowView;
    Platform::Ref<FeaturesScrollView> _featuresScrollView;
    Platform::Ref<Platform::Button> _openFAQButton;
    Platform::Ref<GreetingsZoneView> _greetingsZoneView;
    Platform::Ref<Platform::Image> _partnerLogo;
    Platform::Ref<Platform::Image> _partnerTextLogo;
    Platform::Ref<Platform::Text> _username;
    std::vector<Platform::Ref<Platform::Graphic>> _accented;
};

} // namespace Companion
