#pragma once

// Resolves a rectangle's layout sizes over the layout elements on its
// object. Main thread only.
//
// Priority rules: elements are taken in component order; an element that
// is not active and enabled, that the condition rejects, whose priority is
// below the best so far or whose value is negative takes no part. A higher
// priority replaces the result (even with a smaller value); at an equal
// priority only a strictly larger value does, so the earlier element wins
// a tie. With no element taking part the result is the default.

#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/ILayoutElement.h"

#include <functional>

namespace Platform {

// Minimum, preferred (at least the minimum) and flexible size along one axis.
struct LayoutSizes {
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;
};

struct LayoutProperty {
    float Value = 0;
    // The winning element, null when the default stands.
    ILayoutElement* Source = nullptr;
};

class LayoutUtility {
public:
    using Property = std::function<float(const ILayoutElement&)>;
    using Condition = std::function<bool(const ILayoutElement&)>;

    static LayoutProperty GetLayoutProperty(const RectTransform& rect, const Property& property,
                                            float defaultValue, const Condition& condition = {});

    static float GetMinWidth(const RectTransform& rect);
    // At least the minimum width.
    static float GetPreferredWidth(const RectTransform& rect);
    static float GetFlexibleWidth(const RectTransform& rect);
    static float GetMinHeight(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect);
    static float GetFlexibleHeight(const RectTransform& rect);

    // The three sizes along `axis` in one walk over the elements, as the
    // three queries below would resolve them; what layout groups use.
    static LayoutSizes GetLayoutSizes(const RectTransform& rect, RectAxis axis);

    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
};

} // namespace Platform
