/*
 * Declares the view that the presenter feeds and listens to, along with the state of its drag
 * gesture. A builder collects the scene objects in Parts and passes them to Setup, which has to
 * come before the presenter asks for the button or drop-down observables. The drag handlers share
 * the from and to values, the pointer positions and the two begin flags, so a change to one of
 * them affects the whole gesture.
 */
#pragma once

#include "Chat/Views/LoadingAnimation.h"
#include "Common/Extensions/MotionParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/LayoutElement.h"
#include "UI/Common/ScrollWithoutRaycast.h"
#include "UI/GeneralElements/DropDown.h"
#include "UI/Window/FadeWindowView.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

namespace Companion {

// Which part a drag moves: the sub-header (collapse and expand) or the card
// list.
enum class EScrollManipulator : std::int32_t {
    None = 0,
    Parent = 1,
    Child = 2,
};

// The bonuses tab: a bar with the chat button, a sub-header with the brand
// filter that collapses while the list is dragged up and comes back when it
// is dragged down from its top, the card list, a loading look until the
// first load and a no-bonuses look. Main thread only.
class BonusesView : public FadeWindowView,
                    public Platform::IInjectable,
                    public Platform::IBeginDragHandler,
                    public Platform::IDragHandler,
                    public Platform::IEndDragHandler {
public:
    // Raw pointers to scene objects that Setup turns into Refs. Many methods skip a null part, but
    // PlayButton and FilterDropdown are dereferenced by their getters, and the sub-header's layout
    // and canvas group by EndScrollAsync.
    struct Parts {
        ScrollWithoutRaycast* BonusesScrollView = nullptr;
        DropDown* FilterDropdown = nullptr;
        Platform::CanvasGroup* SubheaderCanvasGroup = nullptr;
        Platform::LayoutElement* SubheaderLayout = nullptr;
        float SubheaderMaxSize = 200;
        Platform::Button* PlayButton = nullptr;
        Platform::GameObject* NoBonusesView = nullptr;
        // The qualified type is needed because the member carries the same name as the class.
        Companion::LoadingAnimation* LoadingAnimation = nullptr;
        Platform::GameObject* LoadingParent = nullptr;
        // Share of the full change per 100 units of pointer travel: at 0.05 a complete collapse
        // takes 2000 units.
        float Sensitivity = 0.05F;
        MotionParameters EndScrollMotionParameters{0.25F, Platform::Ease::OutCubic};
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> PlayButtonPressed() const { return (*_playButton).OnClick(); }
    // The cards' parent.
    Platform::RectTransform* Content() const;
    // Holds no value while no option name is selected, so subscribers must test it before use.
    Platform::ReadOnlyReactiveProperty<std::optional<std::string>> SelectedOption() const {
        return (*_filterDropdown).SelectedOptionName();
    }
    void SetIsNoBonusesActive(bool value);
    // True: the first load has ended, the loading look goes.
    void PostInitialize(bool isInitialized);
    void CloseDropdown();
    void AddInDropdown(const std::string& filter);

    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

    EScrollManipulator ScrollManipulator() const { return _scrollManipulator; }
    float SubheaderHeight() const;
    float SubheaderOpacity() const;

protected:
    void ShowLoading();
    // Puts up the loading look on awake; PostInitialize(true) takes it down.
    void OnAwakeInternal() override { ShowLoading(); }

private:
    void ChooseTargetValues();
    void ChangeScrollManipulator(EScrollManipulator target);
    void HandleMainScroll(const Platform::PointerEventData& eventData);
    Platform::Task<> EndScrollAsync(Platform::CancellationToken token);

    Platform::Ref<ScrollWithoutRaycast> _bonusesScrollView;
    Platform::Ref<DropDown> _filterDropdown;
    Platform::Ref<Platform::CanvasGroup> _subheaderCanvasGroup;
    Platform::Ref<Platform::LayoutElement> _subheaderLayout;
    float _subheaderMaxSize = 200;
    Platform::Ref<Platform::Button> _playButton;
    Platform::Ref<Platform::GameObject> _noBonusesView;
    Platform::Ref<LoadingAnimation> _loadingAnimation;
    Platform::Ref<Platform::GameObject> _loadingParent;
    float _sensitivity = 0.05F;
    MotionParameters _endScrollMotionParameters;
    // Empty until the first released drag that has to settle; each later one replaces the source.
    std::optional<Platform::CancellationTokenSource> _cancellationTokenSource;
    // True while the sub-header is collapsed and the next change is an expansion. It also decides
    // which drag direction counts as progress.
    bool _logoHidden = false;
    // Where the sub-header's part of the gesture began; HandleMainScroll measures its progress
    // from here.
    glm::vec2 _startPointerPosition{0};
    // OnDrag takes the direction from the difference to this position, which OnBeginDrag and
    // HandleMainScroll write.
    glm::vec2 _previousTouchPosition{0};
    float _heightFrom = 0;
    float _heightTo = 0;
    float _opacityFrom = 0;
    float _opacityTo = 0;
    // The list still needs an OnBeginDrag before its next OnDrag. Starts true so that the first
    // list drag gets one.
    bool _shouldBeginBonusDrag = true;
    // Set when the gesture passes from the list to the sub-header, and cleared once OnDrag has
    // restarted it there.
    bool _shouldBeginMainDrag = false;
    // Starts with the sub-header, which the builder leaves expanded.
    EScrollManipulator _scrollManipulator = EScrollManipulator::Parent;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
