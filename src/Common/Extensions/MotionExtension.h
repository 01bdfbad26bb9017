#pragma once

// Tweens as awaitable, cancellable tasks for the window animations. Each
// operation starts one tween from `from` to `to` at once (writing `from`
// now), bound to its target so it stops when the target is destroyed, and
// returns a task that ends with it. When `cancellationToken` is cancelled
// the task ends as cancelled and `cancelBehaviour` says what the tween does
// (default: stops where it is). Main thread only; tweens advance on the
// update phase.

#include "Common/Extensions/MotionParameters.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/CancelBehaviour.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"
#include "Utils/EDirection.h"

#include <concepts>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Companion {

// A user-interface element with a colour (Platform::Graphic: an image, a text).
template <class T>
concept ColouredGraphic = std::derived_from<T, Platform::Object> &&
    requires(T& graphic, Platform::Color colour) {
    { graphic.GetColor() } -> std::convertible_to<Platform::Color>;
    graphic.SetColor(colour);
};

// A layout group with a four-sided integer padding (Platform::LayoutGroup).
template <class T>
concept PaddedLayoutGroup = std::derived_from<T, Platform::Object> && requires(T& group) {
    { group.Padding().Top } -> std::convertible_to<int>;
    { group.Padding().Right } -> std::convertible_to<int>;
    { group.Padding().Bottom } -> std::convertible_to<int>;
    { group.Padding().Left } -> std::convertible_to<int>;
    group.SetPadding(group.Padding());
};

class MotionExtension {
public:
    MotionExtension() = delete;

    using CancelBehaviour = Platform::CancelBehaviour;
    using Token = Platform::CancellationToken;

    // The group's alpha.
    static Platform::Task<> CreateOpacityTask(Platform::CanvasGroup& canvasGroup, float from, float to,
                                              const MotionParameters& motionParameters,
                                              CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                              Token cancellationToken = {});
    // One opacity tween per group, all started now; the tasks in the groups' order.
    static std::vector<Platform::Task<>>
    CreateOpacityTask(const std::vector<Platform::CanvasGroup*>& canvasGroupObjects, float from, float to,
                      const MotionParameters& motionParameters,
                      CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                      Token cancellationToken = {});

    static Platform::Task<>
    CreateAnchoredPositionAnimation(Platform::RectTransform& transform, glm::vec2 from, glm::vec2 to,
                                    const MotionParameters& motionParameters,
                                    CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                    Token cancellationToken = {});
    // Any transform, a rect transform included.
    static Platform::Task<>
    CreateLocalPositionAnimation(Platform::Transform& transform, glm::vec3 from, glm::vec3 to,
                                 const MotionParameters& motionParameters,
                                 CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                 Token cancellationToken = {});
    static Platform::Task<> CreateLocalPositionAnimation(
        Platform::Transform& transform, glm::vec3 from, glm::vec3 to, float time, Platform::Ease ease,
        CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel, Token cancellationToken = {});
    static Platform::Task<>
    CreateSizeDeltaAnimation(Platform::RectTransform& transform, glm::vec2 from, glm::vec2 to,
                             const MotionParameters& motionParameters,
                             CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                             Token cancellationToken = {});
    // Local Euler angles in degrees, moved per angle as given.
    static Platform::Task<> CreateRotationAnimation(Platform::RectTransform& transform, glm::vec3 from,
                                                    glm::vec3 to, const MotionParameters& motionParameters,
                                                    CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                                    Token cancellationToken = {});
    static Platform::Task<> CreateRotationAnimation(Platform::RectTransform& transform, glm::vec3 from,
                                                    glm::vec3 to, float time, Platform::Ease ease,
                                                    CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                                    Token cancellationToken = {});

    template <ColouredGraphic TGraphic>
    static Platform::Task<> CreateGraphicColorAnimation(
        TGraphic& graphic, Platform::Color from, Platform::Color to, const MotionParameters& motionParameters,
        CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel, Token cancellationToken = {}) {
        return CreateGraphicColorAnimation(graphic, from, to, motionParameters.Ease, motionParameters.Time,
                                           cancelBehaviour, std::move(cancellationToken));
    }
    template <ColouredGraphic TGraphic>
    static Platform::Task<> CreateGraphicColorAnimation(
        TGraphic& graphic, Platform::Color from, Platform::Color to, Platform::Ease ease, float duration,
        CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel, Token cancellationToken = {}) {
        return Run<glm::vec4>(
            graphic, from, to, duration, ease,
            [target = &graphic](glm::vec4 colour) { target->SetColor(colour); }, cancelBehaviour,
            std::move(cancellationToken));
    }
    // The graphic's colour with red, green and blue held at their values now.
    template <ColouredGraphic TGraphic>
    static Platform::Task<> CreateOpacityTask(TGraphic& image, float from, float to,
                                              const MotionParameters& motionParameters,
                                              CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                              Token cancellationToken = {}) {
        const Platform::Color colour = image.GetColor();
        return CreateGraphicColorAnimation(image, Platform::Color(colour.r, colour.g, colour.b, from),
                                           Platform::Color(colour.r, colour.g, colour.b, to),
                                           motionParameters, cancelBehaviour, std::move(cancellationToken));
    }

    // One side of the group's padding, chosen by `direction`; each frame sets
    // that side only. Direction None (or any other value) throws
    // InvalidOperationException before a tween starts.
    template <PaddedLayoutGroup TLayoutGroup>
    static Platform::Task<> CreatePaddingAnimation(TLayoutGroup& layoutGroup, int from, int to,
                                                   EDirection direction,
                                                   const MotionParameters& motionParameters,
                                                   CancelBehaviour cancelBehaviour = CancelBehaviour::Cancel,
                                                   Token cancellationToken = {}) {
        using PaddingType = std::remove_cvref_t<decltype(layoutGroup.Padding())>;
        int PaddingType::*side = nullptr;
        switch (direction) {
        case EDirection::Top:
            side = &PaddingType::Top;
            break;
        case EDirection::Right:
            side = &PaddingType::Right;
            break;
        case EDirection::Bottom:
            side = &PaddingType::Bottom;
            break;
        case EDirection::Left:
            side = &PaddingType::Left;
            break;
        default:
            throw Platform::InvalidOperationException("Unsupported padding direction " +
                                                      std::to_string(static_cast<int>(direction)));
        }
        return Run<int>(
            layoutGroup, from, to, motionParameters.Time, motionParameters.Ease,
            [target = &layoutGroup, side](int value) {
                PaddingType padding = target->Padding();
                padding.*side = value;
                target->SetPadding(padding);
            },
            cancelBehaviour, std::move(cancellationToken));
    }

private:
    template <Platform::TweenValue T>
    static Platform::Task<> Run(Platform::Object& target, T from, T to, float time, Platform::Ease ease,
                                std::function<void(T)> setter, CancelBehaviour cancelBehaviour, Token token) {
        Platform::TweenHandle handle =
            Platform::Tween::Create(from, to, time).WithEase(ease).BindTo(target).Bind(std::move(setter));
        return handle.ToTask(std::move(token), cancelBehaviour);
    }
};

} // namespace Companion
