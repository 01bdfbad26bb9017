#pragma once

// Tweens: a value moved from `from` to `to` over a duration along an easing
// curve, written through a setter once when started and then every frame
// on the Update phase until the end value is written.
//
//   TweenHandle fade = Tween::Create(group.Alpha(), 1.0f, 0.33f)
//                          .WithEase(Ease::InOutQuad)
//                          .BindTo(group)
//                          .Bind([&group](float alpha) { group.SetAlpha(alpha); });
//   co_await fade.ToTask(token);  // awaited into a named local in real code
//
// Values: float, int (rounded to nearest), glm::vec2, glm::vec3 (positions,
// sizes, or rotations as Euler angles in degrees, moved per angle as given)
// and glm::vec4 (RGBA colours). Main thread only.

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Object.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/Tween/TweenState.h"

#include <cmath>
#include <concepts>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace Platform {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

namespace Detail {

template <TweenValue T> T Interpolate(const T& from, const T& to, float progress) {
    if constexpr (std::same_as<T, int>) {
        return static_cast<int>(std::lround(from + (static_cast<double>(to) - from) * progress));
    } else {
        return from + (to - from) * progress;
    }
}

} // namespace Detail

template <TweenValue T> class TweenBuilder {
public:
    // A negative duration throws ArgumentOutOfRangeException; 0 writes the
    // end value at once.
    TweenBuilder(T from, T to, float duration) : _from(from), _to(to), _duration(duration) {
        if (!(duration >= 0)) {
            throw ArgumentOutOfRangeException("duration", "The duration must be zero or more seconds.");
        }
    }

    // A stored ease number outside the list throws ArgumentOutOfRangeException;
    // Ease::Custom needs the curve overload.
    TweenBuilder& WithEase(Ease ease) {
        if (!IsValidEase(static_cast<int>(ease))) {
            throw ArgumentOutOfRangeException("ease", std::to_string(static_cast<int>(ease)),
                                              "Unknown ease.");
        }
        if (ease == Ease::Custom && _curve == nullptr) {
            throw ArgumentException("A custom ease needs its curve.", "ease");
        }
        _ease = ease;
        return *this;
    }
    TweenBuilder& WithEase(AnimationCurve curve) {
        _curve = std::make_shared<const AnimationCurve>(std::move(curve));
        _ease = Ease::Custom;
        return *this;
    }
    // Unscaled time keeps running when the time scale is 0.
    TweenBuilder& WithTime(TweenTime time) {
        _time = time;
        return *this;
    }
    // Ties the tween to `owner`'s life: it stops, writing nothing more, when
    // the owner (a component or object) is destroyed, its awaiters ending as
    // cancelled.
    TweenBuilder& BindTo(Object& owner) {
        _owner = &owner;
        return *this;
    }

    // Starts the tween on `runner`: writes the start value through `setter`
    // now and returns the handle. An empty setter throws ArgumentNullException.
    TweenHandle Bind(std::function<void(T)> setter, TweenRunner& runner = TweenRunner::Current()) const {
        if (!setter) {
            throw ArgumentNullException("setter");
        }
        auto state = std::make_shared<Detail::TweenState>();
        state->Apply = [from = _from, to = _to, setter = std::move(setter)](float progress) {
            setter(Detail::Interpolate(from, to, progress));
        };
        state->Duration = _duration;
        state->Easing = _ease;
        state->Curve = _curve;
        state->Time = _time;
        if (_owner != nullptr) {
            state->Owner = _owner->Lifetime();
            GameObject* object = dynamic_cast<GameObject*>(_owner);
            if (auto* component = dynamic_cast<Component*>(_owner)) {
                object = &component->GetGameObject();
            }
            if (object != nullptr) {
                std::weak_ptr<Detail::TweenState> weak = state;
                state->OwnerRegistration = object->GetCancellationTokenOnDestroy().Register([weak] {
                    if (auto tween = weak.lock()) {
                        tween->Cancel();
                    }
                });
            }
        }
        runner.Start(state);
        return TweenHandle(state);
    }

private:
    T _from;
    T _to;
    float _duration;
    Ease _ease = Ease::Linear;
    std::shared_ptr<const AnimationCurve> _curve;
    TweenTime _time = TweenTime::Scaled;
    Object* _owner = nullptr;
};

struct Tween {
    template <TweenValue T> static TweenBuilder<T> Create(T from, T to, float duration) {
        return TweenBuilder<T>(from, to, duration);
    }
};

} // namespace Platform
