#pragma once

#include "BonusesWindow/BonusItem/BonusItemDescription.h"
#include "BonusesWindow/BonusItem/IBonusItemView.h"
#include "Common/Extensions/MotionParameters.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Core/TimeSpan.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RadialGradient.h"
#include "Platform/UI/Shadow.h"
#include "Utils/Data/BonusData.h"
#include "Utils/Data/PartnerData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Companion {

// The description row template every card builds its rows from (a builder
// making one BonusItemDescription), registered once for the scene.
struct BonusDescriptionTemplate {
    Platform::ObjectBuilder Build;
};

// One promo-code card: value, type, code with a copy button, a countdown,
// the bonus picture and the partner's text logo in its accent, and an
// expandable part with the description rows and the activate and rules
// buttons. Main thread only.
class BonusItemView : public Platform::Component, public IBonusItemView, public Platform::IInjectable {
public:
    static constexpr float DefaultClosedHeight = 360;

    // The scene values, set by the card template's builder.
    struct Parts {
        Platform::Text* BonusType = nullptr;
        Platform::Text* BonusValue = nullptr;
        Platform::Text* Timer = nullptr;
        Platform::RectTransform* AdditionalContent = nullptr;
        Platform::Transform* DescriptionsRootTransform = nullptr;
        Platform::LayoutElement* LayoutElement = nullptr;
        Platform::RectTransform* RadialImage = nullptr;
        Platform::Image* BrandTextImage = nullptr;
        Platform::AspectRatioFitter* BrandImageAspectRatio = nullptr;
        Platform::Image* LogoImage = nullptr;
        Platform::AspectRatioFitter* LogoAspect = nullptr;
        Platform::Graphic* ButtonAccentBackground = nullptr;
        Platform::Shadow* PromoAccent = nullptr;
        BonusItemDescription* RulesAccent = nullptr;
        Platform::Graphic* OpenButtonAccentBackground = nullptr;
        Platform::RadialGradient* RadialEffect = nullptr;
        float RadialMotionOffset = 80;
        float ClosedHeight = DefaultClosedHeight;
        MotionParameters OpenMotionParameters{0.3F, Platform::Ease::OutCubic};
        Platform::Text* CopyPromocodeIcon = nullptr;
        // The icon shown while the copied state lasts.
        char32_t TargetPromocodeIcon = 0;
        Platform::Graphic* CopyPromocodeBackground = nullptr;
        Platform::Text* Promocode = nullptr;
        Platform::CanvasGroup* PromoTextCanvasGroup = nullptr;
        Platform::CanvasGroup* CopiedCanvasGroup = nullptr;
        Platform::Color TouchColor;
        Platform::Color TargetBackgroundColor;
        MotionParameters CopyMotionParameters{0.2F, Platform::Ease::OutQuad};
        float CopiedShowSeconds = 1.5F;
        Platform::Button* OpenButton = nullptr;
        Platform::Button* CopyButton = nullptr;
        Platform::Button* ActivateButton = nullptr;
        Platform::Button* OpenRulesButton = nullptr;
        // Remaining times within a day show in this colour, days in the
        // caption colour.
        Platform::Color TimerColor;
        Platform::Color TimerDaysColor;
        Platform::Color DefaultAccent;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    // The description row template.
    void Construct(std::shared_ptr<BonusDescriptionTemplate> descriptionTemplate);

    Platform::Observable<Platform::Unit> OpenButtonClick() const override { return (*_openButton).OnClick(); }
    Platform::Observable<Platform::Unit> CopyButtonClick() const override { return (*_copyButton).OnClick(); }
    Platform::Observable<Platform::Unit> ActivateButtonClick() const override {
        return (*_activateButton).OnClick();
    }
    Platform::Observable<Platform::Unit> OpenRulesButtonClick() const override {
        return (*_openRulesButton).OnClick();
    }
    const std::string& BrandName() const override { return _brandName; }
    std::string Promocode() const override;
    const std::string& ActivationURL() const override { return _activationURL; }
    const std::string& RulesURL() const override { return _rulesURL; }

    void SetBonusValue(const std::string& value);
    void SetPromocode(const std::string& value);
    void SetBonusType(const std::string& value);
    void SetLogoSprite(std::shared_ptr<Platform::Sprite> sprite);
    // Stores the rows and builds them under the descriptions root, in order.
    void SetDescriptionItems(const BonusData::DescriptionEntries& items);
    // The expiry as UTC ticks; the timer shows the time left from now.
    void SetExpiredAt(std::int64_t utcTicks);
    void SetDuration(Platform::TimeSpan duration);
    void SetBrandName(std::string value) { _brandName = std::move(value); }
    // A link that cannot be opened disables its button.
    void SetActivationURL(std::string value);
    void SetRulesURL(std::string value);
    // The partner's text logo and accent; none: the default accent.
    void ChangeAccent(const PartnerData* partner);

    Platform::TimeSpan Duration() const { return _duration; }
    const std::string& TimerText() const;
    const BonusData::DescriptionEntries& DescriptionItems() const { return _descriptionItems; }
    float OpenedHeight() const { return _openedHeight; }
    float ClosedHeight() const { return _closedHeight; }

    // Counts down each second of unscaled time, the time left recomputed
    // from the UTC clock at every tick; at zero the card is destroyed. A
    // cancelled token ends it as cancelled.
    Platform::Task<> StartTimer(Platform::CancellationToken token);

    Platform::Task<> OpenAsync(Platform::CancellationToken token) override;
    Platform::Task<> CloseAsync(Platform::CancellationToken token) override;
    Platform::Task<> PlayCopyAnimation(Platform::CancellationToken token) override;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Task<> MoveAsync(bool opening, Platform::CancellationToken token);
    Platform::Task<> CreateCopyAnimationTask(bool isCopying, char32_t targetIcon, Platform::Color targetColor,
                                             Platform::CancellationToken token);
    void InitFields();
    void SetLinkButton(Platform::Button* button, const std::string& url);

    Platform::Ref<Platform::Text> _bonusType;
    Platform::Ref<Platform::Text> _bonusValue;
    Platform::Ref<Platform::Text> _timer;
    Platform::Ref<Platform::RectTransform> _additionalContent;
    Platform::Ref<Platform::Transform> _descriptionsRootTransform;
    Platform::Ref<Platform::LayoutElement> _layoutElement;
    Platform::Ref<Platform::RectTransform> _radialImage;
    Platform::Ref<Platform::Image> _brandTextImage;
    Platform::Ref<Platform::AspectRatioFitter> _brandImageAspectRatio;
    Platform::Ref<Platform::Image> _logoImage;
    Platform::Ref<Platform::AspectRatioFitter> _logoAspect;
    Platform::Ref<Platform::Graphic> _buttonAccentBackground;
    Platform::Ref<Platform::Shadow> _promoAccent;
    Platform::Ref<BonusItemDescription> _rulesAccent;
    Platform::Ref<Platform::Graphic> _openButtonAccentBackground;
    Platform::Ref<Platform::RadialGradient> _radialEffect;
    float _radialMotionOffset = 80;
    float _closedHeight = DefaultClosedHeight;
    MotionParameters _openMotionParameters;
    Platform::Ref<Platform::Text> _copyPromocodeIcon;
    char32_t _targetPromocodeIcon = 0;
    Platform::Ref<Platform::Graphic> _copyPromocodeBackground;
    Platform::Ref<Platform::Text> _promocode;
    Platform::Ref<Platform::CanvasGroup> _promoTextCanvasGroup;
    Platform::Ref<Platform::CanvasGroup> _copiedCanvasGroup;
    Platform::Color _touchColor;
    Platform::Color _targetBackgroundColor;
    MotionParameters _copyMotionParameters;
    float _copiedShowSeconds = 1.5F;
    Platform::Ref<Platform::Button> _openButton;
    Platform::Ref<Platform::Button> _copyButton;
    Platform::Ref<Platform::Button> _activateButton;
    Platform::Ref<Platform::Button> _openRulesButton;
    Platform::Color _timerColor;
    Platform::Color _timerDaysColor;
    Platform::Color _defaultAccent;

    BonusData::DescriptionEntries _descriptionItems;
    std::shared_ptr<BonusDescriptionTemplate> _descriptionTemplate;
    std::optional<std::int64_t> _expiredAt;
    Platform::TimeSpan _duration;
    float _openedHeight = DefaultClosedHeight;
    std::string _brandName;
    std::string _activationURL;
    std::string _rulesURL;
};

} // namespace Companion
