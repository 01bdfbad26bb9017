/*
 * Fills one bonus card with its data, then animates and counts it down. Setup comes first, because
 * the setters work through the references it stores, and Construct must precede
 * SetDescriptionItems, which needs the row template. Building the rows also measures the expanded
 * height that OpenAsync later grows to. ChangeAccent reads the logo sprite, so it belongs after
 * SetLogoSprite. The animations are coroutines that end early when their token is cancelled, and
 * StartTimer removes the card once its time is up.
 */
#include "BonusesWindow/BonusItem/BonusItemView.h"

#include "Common/Extensions/MotionExtension.h"
#include "Common/Extensions/TimeSpanExtension.h"
#include "Common/Extensions/ValueExtensions.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Typography.h"

namespace Companion {

namespace {

// Width over height, so a 300 by 100 sprite gives 3. A missing sprite or one without height gives
// 1, a square, which also avoids dividing by zero.
float AspectOf(const std::shared_ptr<Platform::Sprite>& sprite) {
    if (!sprite || sprite->GetRect().Height <= 0) {
        return 1;
    }
    return sprite->GetRect().Width / sprite->GetRect().Height;
}

} // namespace

void BonusItemView::Setup(const Parts& parts) {
    _bonusType = Platform::Ref<Platform::Text>(parts.BonusType);
    _bonusValue = Platform::Ref<Platform::Text>(parts.BonusValue);
    _timer = Platform::Ref<Platform::Text>(parts.Timer);
    _additionalContent = Platform::Ref<Platform::RectTransform>(parts.AdditionalContent);
    _descriptionsRootTransform = Platform::Ref<Platform::Transform>(parts.DescriptionsRootTransform);
    _layoutElement = Platform::Ref<Platform::LayoutElement>(parts.LayoutElement);
    _radialImage = Platform::Ref<Platform::RectTransform>(parts.RadialImage);
    _brandTextImage = Platform::Ref<Platform::Image>(parts.BrandTextImage);
    _brandImageAspectRatio = Platform::Ref<Platform::AspectRatioFitter>(parts.BrandImageAspectRatio);
    _logoImage = Platform::Ref<Platform::Image>(parts.LogoImage);
    _logoAspect = Platform::Ref<Platform::AspectRatioFitter>(parts.LogoAspect);
    _buttonAccentBackground = Platform::Ref<Platform::Graphic>(parts.ButtonAccentBackground);
    _promoAccent = Platform::Ref<Platform::Shadow>(parts.PromoAccent);
    _rulesAccent = Platform::Ref<BonusItemDescription>(parts.RulesAccent);
    _openButtonAccentBackground = Platform::Ref<Platform::Graphic>(parts.OpenButtonAccentBackground);
    _radialEffect = Platform::Ref<Platform::RadialGradient>(parts.RadialEffect);
    _radialMotionOffset = parts.RadialMotionOffset;
    _closedHeight = parts.ClosedHeight;
    // Equal to the closed height until InitFields has measured the expandable part.
    _openedHeight = parts.ClosedHeight;
    _openMotionParameters = parts.OpenMotionParameters;
    _copyPromocodeIcon = Platform::Ref<Platform::Text>(parts.CopyPromocodeIcon);
    _targetPromocodeIcon = parts.TargetPromocodeIcon;
    _copyPromocodeBackground = Platform::Ref<Platform::Graphic>(parts.CopyPromocodeBackground);
    _promocode = Platform::Ref<Platform::Text>(parts.Promocode);
    _promoTextCanvasGroup = Platform::Ref<Platform::CanvasGroup>(parts.PromoTextCanvasGroup);
    _copiedCanvasGroup = Platform::Ref<Platform::CanvasGroup>(parts.CopiedCanvasGroup);
    _touchColor = parts.TouchColor;
    _targetBackgroundColor = parts.TargetBackgroundColor;
    _copyMotionParameters = parts.CopyMotionParameters;
    _copiedShowSeconds = parts.CopiedShowSeconds;
    _openButton = Platform::Ref<Platform::Button>(parts.OpenButton);
    _copyButton = Platform::Ref<Platform::Button>(parts.CopyButton);
    _activateButton = Platform::Ref<Platform::Button>(parts.ActivateButton);
    _openRulesButton = Platform::Ref<Platform::Button>(parts.OpenRulesButton);
    _timerColor = parts.TimerColor;
    _timerDaysColor = parts.TimerDaysColor;
    _defaultAccent = parts.DefaultAccent;
}

// The resolver supplies Construct's argument, so a new dependency of the card is added as a
// parameter there.
void BonusItemView::Inject(Platform::IObjectResolver& resolver) {
    resolver.Inject(*this, &BonusItemView::Construct);
}

void BonusItemView::Construct(std::shared_ptr<BonusDescriptionTemplate> descriptionTemplate) {
    _descriptionTemplate = std::move(descriptionTemplate);
}

// Reads the code back from the label, so what is copied is what is shown; without a label it is
// empty.
std::string BonusItemView::Promocode() const {
    return _promocode ? _promocode->GetText() : std::string();
}

void BonusItemView::SetBonusValue(const std::string& value) {
    (*_bonusValue).SetText(value);
}

void BonusItemView::SetPromocode(const std::string& value) {
    (*_promocode).SetText(value);
}

void BonusItemView::SetBonusType(const std::string& value) {
    (*_bonusType).SetText(value);
}

void BonusItemView::SetLogoSprite(std::shared_ptr<Platform::Sprite> sprite) {
    Platform::Image& logo = *_logoImage;
    // The parameter is moved away here, so the colour choice below asks the image for its sprite.
    logo.SetSprite(std::move(sprite));
    // Without a picture the slot keeps its quiet surface look.
    logo.SetColor(logo.GetSprite() ? Platform::Colors::White : Platform::Theme::Colors::RaisedSurface);
}

// Meant to run once per card: InitFields adds rows and removes none.
void BonusItemView::SetDescriptionItems(const BonusData::DescriptionEntries& items) {
    _descriptionItems = items;
    InitFields();
}

// Builds one row per entry and then measures the expandable part. The two steps are independent:
// without a root or template no rows are made, but the height is still taken.
void BonusItemView::InitFields() {
    Platform::Transform* root = _descriptionsRootTransform.Get();
    if (root != nullptr && _descriptionTemplate && _descriptionTemplate->Build) {
        for (const auto& [left, right] : _descriptionItems) {
            Platform::GameObject& row =
                Platform::Instantiate(_descriptionTemplate->Build, root->GetGameObject());
            if (auto* description = row.GetComponent<BonusItemDescription>()) {
                description->SetLeftText(left);
                description->SetRightText(right);
            }
        }
    }
    Platform::RectTransform* additional = _additionalContent.Get();
    auto* own = GetGameObject().GetComponent<Platform::RectTransform>();
    // Without these transforms the opened height keeps its earlier value.
    if (additional == nullptr || own == nullptr) {
        return;
    }
    // The new rows have not been laid out yet, so the height read next would be stale without this
    // forced pass. With a closed height of 360 and 240 of content, the card opens to 600.
    Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*additional);
    _openedHeight = _closedHeight + additional->GetRect().Height;
}

void BonusItemView::SetExpiredAt(std::int64_t utcTicks) {
    // Kept so that StartTimer can work out the time left from the clock instead of counting
    // seconds.
    _expiredAt = utcTicks;
    SetDuration(Platform::DateTime(utcTicks, Platform::DateTimeKind::Utc) - Platform::SystemClock::UtcNow());
}

// Shared by the setters and the countdown, so text and colour change together at every tick.
void BonusItemView::SetDuration(Platform::TimeSpan duration) {
    _duration = duration;
    Platform::Text& timer = *_timer;
    timer.SetText(TimeSpanExtension::HigherTimeToString(duration));
    // Exactly 24 hours still takes the days colour; 23:59:59 takes the other one.
    timer.SetColor(duration.TotalDays() >= 1 ? _timerDaysColor : _timerColor);
}

const std::string& BonusItemView::TimerText() const {
    return (*_timer).GetText();
}

// Applies one test to both links, so a button is dimmed exactly when it cannot be pressed. The
// dimming needs a CanvasGroup on the button; without one only the press is disabled.
void BonusItemView::SetLinkButton(Platform::Button* button, const std::string& url) {
    if (button == nullptr) {
        return;
    }
    const bool canOpen = LinkExtension::IsWebLink(url);
    button->SetInteractable(canOpen);
    if (auto* group = button->GetGameObject().GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(canOpen ? 1.0F : Platform::Theme::DisabledAlpha);
    }
}

void BonusItemView::SetActivationURL(std::string value) {
    // Stored first, because the parameter is empty after the move and the button is judged by the
    // member.
    _activationURL = std::move(value);
    SetLinkButton(_activateButton.Get(), _activationURL);
}

void BonusItemView::SetRulesURL(std::string value) {
    _rulesURL = std::move(value);
    SetLinkButton(_openRulesButton.Get(), _rulesURL);
}

// Recolours whatever accent parts the card has; each one is optional and skipped when missing. A
// null partner means the default accent and no text logo.
void BonusItemView::ChangeAccent(const PartnerData* partner) {
    const Platform::Color accent = partner != nullptr ? partner->AccentColor : _defaultAccent;
    if (Platform::Image* brand = _brandTextImage.Get()) {
        brand->SetSprite(partner != nullptr ? partner->TextLogo : nullptr);
        // Hidden for a missing partner and also for a partner without a text logo, so no blank
        // image is left in the layout.
        brand->GetGameObject().SetActive(brand->GetSprite() != nullptr);
        if (Platform::AspectRatioFitter* fitter = _brandImageAspectRatio.Get()) {
            fitter->SetAspectRatio(AspectOf(brand->GetSprite()));
        }
    }
    // Uses the bonus picture set earlier by SetLogoSprite; called before it, this would fit the
    // slot to the old sprite or to a square.
    if (Platform::AspectRatioFitter* fitter = _logoAspect.Get(); fitter != nullptr && _logoImage) {
        fitter->SetAspectRatio(AspectOf(_logoImage->GetSprite()));
    }
    if (Platform::RadialGradient* radial = _radialEffect.Get()) {
        // Edited as a local copy and handed back through SetGradient below.
        Platform::Gradient gradient = radial->GetGradient();
        std::vector<Platform::GradientColorKey> keys = gradient.ColorKeys();
        // A gradient without colour keys gets one, so that front() is valid.
        if (keys.empty()) {
            keys.push_back({});
        }
        // Only the first key takes the accent; the other colour keys and the alpha keys stay as
        // they were.
        keys.front().Color = {accent.r, accent.g, accent.b};
        gradient.SetKeys(std::move(keys), gradient.AlphaKeys());
        radial->SetGradient(std::move(gradient));
    }
    if (Platform::Shadow* shadow = _promoAccent.Get()) {
        // The shadow keeps its own alpha, so a strong accent does not make a faint shadow solid.
        shadow->SetEffectColor(ColorExtension::ChangeAlpha(accent, shadow->EffectColor().a));
    }
    if (Platform::Graphic* background = _buttonAccentBackground.Get()) {
        background->SetColor(accent);
    }
    if (BonusItemDescription* rules = _rulesAccent.Get()) {
        rules->SetColor(accent);
    }
    if (Platform::Graphic* background = _openButtonAccentBackground.Get()) {
        background->SetColor(accent);
    }
}

Platform::Task<> BonusItemView::StartTimer(Platform::CancellationToken token) {
    // Holds the card's object: a destroyed card cancels the wait.
    Platform::CancellationToken destroyed = GetGameObject().GetCancellationTokenOnDestroy();
    // Either the caller's token or the card's destruction ends the wait.
    auto linked = Platform::CancellationTokenSource::CreateLinkedTokenSource({token, destroyed});
    std::exception_ptr failure;
    try {
        // The wait comes before each update, so the first change shows after one second. With 2.5
        // seconds left the ticks show about 1.5, 0.5 and -0.5, and the third ends the loop.
        while (!linked.Token().IsCancellationRequested()) {
            Platform::Task<> second =
                Platform::Delay(1.0, Platform::DelayType::UnscaledDeltaTime, linked.Token());
            co_await second;
            // Read again from the clock: paused time counts, no drift.
            const Platform::TimeSpan left =
                _expiredAt ? Platform::DateTime(*_expiredAt, Platform::DateTimeKind::Utc) -
                                 Platform::SystemClock::UtcNow()
                           : _duration - Platform::TimeSpan::FromSeconds(1);
            // Without a stored expiry each tick takes one second off the last duration, so this
            // call also saves the value the next tick starts from.
            SetDuration(left);
            if (left <= Platform::TimeSpan::Zero()) {
                break;
            }
        }
    } catch (...) {
        // Held back so that the linked source is disposed on failure as well, then rethrown for
        // the caller to see the cancellation.
        failure = std::current_exception();
    }
    linked.Dispose();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Tests the caller's token, not the linked one: a card whose time ran out is destroyed, while
    // one whose caller cancelled is left in place.
    if (!token.IsCancellationRequested()) {
        Platform::Destroy(GetGameObject());
    }
}

// Runs both directions: the radial image shifts and the card's height changes over the same time
// and ease.
Platform::Task<> BonusItemView::MoveAsync(bool opening, Platform::CancellationToken token) {
    Platform::RectTransform& radial = *_radialImage;
    Platform::LayoutElement& element = *_layoutElement;
    const glm::vec2 from = radial.AnchoredPosition();
    // Relative to the current position, so opening and closing must alternate to return to the
    // start: with an offset of 80, y goes from 0 to 80 and back to 0.
    const glm::vec2 to = from + glm::vec2(0, opening ? _radialMotionOffset : -_radialMotionOffset);
    Platform::Task<> move = MotionExtension::CreateAnchoredPositionAnimation(
        radial, from, to, _openMotionParameters, Platform::CancelBehaviour::Cancel, token);
    // Starts from the present height, not from the closed or opened one, so there is no jump if
    // the card stands in between.
    Platform::TweenHandle grow =
        Platform::Tween::Create(element.MinHeight(), opening ? _openedHeight : _closedHeight,
                                _openMotionParameters.Time)
            .WithEase(_openMotionParameters.Ease)
            .BindTo(element)
            .Bind([target = &element](float height) {
                // Minimum and preferred height move together, so the layout has no range left to
                // choose from.
                target->SetMinHeight(height);
                target->SetPreferredHeight(height);
            });
    Platform::Task<> both = Platform::WhenAll(std::move(move), grow.ToTask(token));
    co_await both;
}

Platform::Task<> BonusItemView::OpenAsync(Platform::CancellationToken token) {
    return MoveAsync(true, std::move(token));
}

Platform::Task<> BonusItemView::CloseAsync(Platform::CancellationToken token) {
    return MoveAsync(false, std::move(token));
}

// One step of the copy feedback, used for entering and leaving. When isCopying is true the copied
// label fades from 0 to 1 and the promo code from 1 to 0; when false both run backwards, while the
// background moves from its present colour to targetColor.
Platform::Task<> BonusItemView::CreateCopyAnimationTask(bool isCopying, char32_t targetIcon,
                                                        Platform::Color targetColor,
                                                        Platform::CancellationToken token) {
    Platform::Graphic& background = *_copyPromocodeBackground;
    Platform::Task<> colour = MotionExtension::CreateGraphicColorAnimation(
        background, background.GetColor(), targetColor, _copyMotionParameters,
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> copied = MotionExtension::CreateOpacityTask(
        *_copiedCanvasGroup, isCopying ? 0.0F : 1.0F, isCopying ? 1.0F : 0.0F, _copyMotionParameters,
        Platform::CancelBehaviour::Cancel, token);
    Platform::Task<> promo = MotionExtension::CreateOpacityTask(
        *_promoTextCanvasGroup, isCopying ? 1.0F : 0.0F, isCopying ? 0.0F : 1.0F, _copyMotionParameters,
        Platform::CancelBehaviour::Cancel, token);
    // The icon is swapped at once rather than faded, before the fades are awaited.
    if (Platform::Text* icon = _copyPromocodeIcon.Get()) {
        icon->SetText(Platform::Theme::IconText(targetIcon));
    }
    Platform::Task<> all = Platform::WhenAll(std::move(colour), std::move(copied), std::move(promo));
    co_await all;
}

// Tints the button, shows the copied state, holds it and returns to rest. With the defaults in
// Parts that is 0.2 + 0.2 + 1.5 + 0.2, about 2.1 seconds.
Platform::Task<> BonusItemView::PlayCopyAnimation(Platform::CancellationToken token) {
    Platform::Button& copyButton = *_copyButton;
    Platform::Graphic& background = *_copyPromocodeBackground;
    const char32_t restingIcon = Platform::Theme::Icons::ContentCopy;
    // The feedback ends at the colour it found, not at a fixed one.
    const Platform::Color restingColor = background.GetColor();
    // Blocks a second press during the feedback; a run started midway would take a tinted
    // background for the resting colour.
    copyButton.SetInteractable(false);
    std::exception_ptr failure;
    try {
        Platform::Task<> touch = MotionExtension::CreateGraphicColorAnimation(
            background, restingColor, _touchColor, _copyMotionParameters, Platform::CancelBehaviour::Cancel,
            token);
        co_await touch;
        Platform::Task<> entering =
            CreateCopyAnimationTask(true, _targetPromocodeIcon, _targetBackgroundColor, token);
        co_await entering;
        // Runs on DeltaTime, so unlike the countdown this hold follows the time scale.
        Platform::Task<> shown = Platform::Delay(_copiedShowSeconds, Platform::DelayType::DeltaTime, token);
        co_await shown;
        Platform::Task<> leaving = CreateCopyAnimationTask(false, restingIcon, restingColor, token);
        co_await leaving;
    } catch (...) {
        // Caught so that a cancelled or failed animation still gives the button back before the
        // error is passed on.
        failure = std::current_exception();
    }
    // Asked of the Ref again instead of using copyButton, because the button may have gone during
    // the awaits.
    if (Platform::Button* button = _copyButton.Get()) {
        button->SetInteractable(true);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Companion
