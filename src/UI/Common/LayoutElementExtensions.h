/*
 * Adapts callbacks that take a caller's state to the state-free ones of LayoutUtility. The
 * overloads without a state or a condition fill in an empty one and pass the call on, so they all
 * end in the first template, which alone tests the rectangle and calls LayoutUtility.
 */
#pragma once

// One layout property of a rectangle resolved over the layout elements of
// its object, with an optional filter, by the layout system's priority
// rules (see Platform::LayoutUtility): the winning value and element.
// Without a rectangle the result is 0 with no element. Main thread only.

#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutUtility.h"

#include <functional>

namespace Companion::LayoutElementExtensions {

using Property = std::function<float(const Platform::ILayoutElement&)>;
using Condition = std::function<bool(const Platform::ILayoutElement&)>;

// The state travels by reference beside the callbacks, so a caller can pass plain functions
// instead of capturing. The property must be callable, while an empty condition means no filter.
template <class TState>
Platform::LayoutProperty
GetLayoutProperty(const Platform::RectTransform* rect, const TState& state,
                  const std::function<bool(const Platform::ILayoutElement&, const TState&)>& condition,
                  const std::function<float(const Platform::ILayoutElement&, const TState&)>& property,
                  float defaultValue) {
    if (rect == nullptr) {
        return {0, nullptr};
    }
    // Stays empty when there is no condition; wrapping an empty function in a lambda would give a
    // filter that looks set and throws std::bad_function_call when run. The lambdas capture by
    // reference, so they hold only for the duration of this call.
    Platform::LayoutUtility::Condition filter;
    if (condition) {
        filter = [&](const Platform::ILayoutElement& element) { return condition(element, state); };
    }
    return Platform::LayoutUtility::GetLayoutProperty(
        *rect, [&](const Platform::ILayoutElement& element) { return property(element, state); },
        defaultValue, filter);
}

template <class TState>
Platform::LayoutProperty
GetLayoutProperty(const Platform::RectTransform* rect, const TState& state,
                  const std::function<float(const Platform::ILayoutElement&, const TState&)>& property,
                  float defaultValue) {
    // The braces make an empty condition, so every element takes part.
    return GetLayoutProperty<TState>(rect, state, {}, property, defaultValue);
}

inline Platform::LayoutProperty GetLayoutProperty(const Platform::RectTransform* rect,
                                                  const Condition& condition, const Property& property,
                                                  float defaultValue) {
    struct NoState {};
    // TState is named explicitly because a lambda can't be deduced as a std::function. The empty
    // arm carries a missing condition through as missing, and its type is what the lambda in the
    // other arm converts to.
    return GetLayoutProperty<NoState>(
        rect, NoState{},
        condition
            ? [&](const Platform::ILayoutElement& element, const NoState&) { return condition(element); }
            : std::function<bool(const Platform::ILayoutElement&, const NoState&)>(),
        [&](const Platform::ILayoutElement& element, const NoState&) { return property(element); },
        defaultValue);
}

inline Platform::LayoutProperty GetLayoutProperty(const Platform::RectTransform* rect,
                                                  const Property& property, float defaultValue) {
    return GetLayoutProperty(rect, Condition(), property, defaultValue);
}

} // namespace Companion::LayoutElementExtensions
