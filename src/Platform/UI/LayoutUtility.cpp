/*
 * Works out how large a rectangle wants to be by asking the layout elements among its object's
 * components. GetLayoutProperty resolves one value and remembers which element supplied it; the
 * width and height queries are thin calls to it, and the axis queries pick between those.
 * GetLayoutSizes resolves all three sizes in one walk, with a Resolution for each, so its rules
 * have to stay in step with GetLayoutProperty.
 */
#include "Platform/UI/LayoutUtility.h"

#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"

#include <algorithm>
#include <limits>

namespace Platform {

LayoutProperty LayoutUtility::GetLayoutProperty(const RectTransform& rect, const Property& property,
                                                float defaultValue, const Condition& condition) {
    LayoutProperty result{defaultValue, nullptr};
    // The first element accepted with a priority above the lowest int replaces the default, even
    // with a smaller value: default 5 and an offer of 0 give 0.
    int highestPriority = std::numeric_limits<int>::min();
    const GameObject& object = rect.GetGameObject();
    // Walks the components in place, so a query allocates nothing.
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        auto* element = ComponentCast<ILayoutElement>(&component);
        if (element == nullptr || !component.IsActiveAndEnabled()) {
            continue;
        }
        if (condition && !condition(*element)) {
            continue;
        }
        // Priority is checked before the property is read, so an element that is already outranked
        // is not asked for its value.
        const int priority = element->LayoutPriority();
        if (priority < highestPriority) {
            continue;
        }
        const float value = property(*element);
        // Leaves highestPriority alone, so an abstaining element does not shut out lower ones: -1
        // at priority 1 followed by 30 at priority 0 gives 30.
        if (value < 0) {
            continue;
        }
        // For example, 100 at priority 0, then 40 and 60 at priority 1, ends as 60: 40 wins on
        // priority, 60 on size.
        if (priority > highestPriority) {
            result = {value, element};
            highestPriority = priority;
        } else if (value > result.Value) {
            result = {value, element};
        }
    }
    return result;
}

namespace {

// One property's resolution, fed element by element in component order.
struct Resolution {
    float Value = 0;
    int HighestPriority = std::numeric_limits<int>::min();

    // Makes the same decision as GetLayoutProperty without recording the winner; Value starts at
    // the 0 that the single queries pass as their default.
    void Offer(int priority, float value) {
        if (priority < HighestPriority || value < 0) {
            return;
        }
        if (priority > HighestPriority) {
            Value = value;
            HighestPriority = priority;
        } else if (value > Value) {
            Value = value;
        }
    }
};

} // namespace

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect, RectAxis axis) {
    // Separate states, since different elements may win each size. With min 50 and preferred -1 at
    // priority 1, and min 80 and preferred 30 at priority 0, min is 50 and preferred resolves to
    // 30, then is raised to 50.
    Resolution min;
    Resolution preferred;
    Resolution flexible;
    const GameObject& object = rect.GetGameObject();
    const bool horizontal = axis == RectAxis::Horizontal;
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        const auto* element = ComponentCast<const ILayoutElement>(&component);
        if (element == nullptr || !component.IsActiveAndEnabled()) {
            continue;
        }
        const int priority = element->LayoutPriority();
        min.Offer(priority, horizontal ? element->MinWidth() : element->MinHeight());
        preferred.Offer(priority, horizontal ? element->PreferredWidth() : element->PreferredHeight());
        flexible.Offer(priority, horizontal ? element->FlexibleWidth() : element->FlexibleHeight());
    }
    return {min.Value, std::max(min.Value, preferred.Value), flexible.Value};
}

float LayoutUtility::GetMinWidth(const RectTransform& rect) {
    return GetLayoutProperty(
               rect, [](const ILayoutElement& element) { return element.MinWidth(); }, 0)
        .Value;
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
    const float preferred =
        GetLayoutProperty(
            rect, [](const ILayoutElement& element) { return element.PreferredWidth(); }, 0)
            .Value;
    // The two are resolved independently, so a high-priority minimum can exceed the preferred
    // width; this costs a second walk.
    return std::max(GetMinWidth(rect), preferred);
}

float LayoutUtility::GetFlexibleWidth(const RectTransform& rect) {
    return GetLayoutProperty(
               rect, [](const ILayoutElement& element) { return element.FlexibleWidth(); }, 0)
        .Value;
}

float LayoutUtility::GetMinHeight(const RectTransform& rect) {
    return GetLayoutProperty(
               rect, [](const ILayoutElement& element) { return element.MinHeight(); }, 0)
        .Value;
}

float LayoutUtility::GetPreferredHeight(const RectTransform& rect) {
    const float preferred =
        GetLayoutProperty(
            rect, [](const ILayoutElement& element) { return element.PreferredHeight(); }, 0)
            .Value;
    return std::max(GetMinHeight(rect), preferred);
}

float LayoutUtility::GetFlexibleHeight(const RectTransform& rect) {
    return GetLayoutProperty(
               rect, [](const ILayoutElement& element) { return element.FlexibleHeight(); }, 0)
        .Value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return axis == RectAxis::Horizontal ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

} // namespace Platform
