/*
 * Finds the rectangle from which a layout change must be rebuilt, and runs the rebuild.
 * MarkLayoutForRebuild climbs to the topmost group in an unbroken chain and registers it;
 * RebuildLayoutRoot walks the tree four times, gathering inputs bottom-up and applying sizes
 * top-down, first horizontally and then vertically. Both kinds of walk skip inactive objects and
 * stop at objects that take no part in them, so nothing below those is reached.
 */
#include "Platform/UI/LayoutRebuilder.h"

#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/CanvasUpdateRegistry.h"
#include "Platform/UI/ILayoutController.h"
#include "Platform/UI/ILayoutElement.h"

namespace Platform {

namespace {

RectTransform* ParentRect(const RectTransform& rect) {
    const GameObject* parent = rect.GetGameObject().Parent();
    return parent != nullptr ? dynamic_cast<RectTransform*>(&parent->GetTransform()) : nullptr;
}

RectTransform* ChildRect(const RectTransform& rect, std::size_t index) {
    return dynamic_cast<RectTransform*>(&rect.GetGameObject().GetChild(index).GetTransform());
}

// Calls `action` on every active and enabled component of `object` that is a T.
template <class T, class Action> std::size_t ForEachActive(const GameObject& object, Action&& action) {
    std::size_t count = 0;
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        if (!component.IsActiveAndEnabled()) {
            continue;
        }
        if (auto* typed = ComponentCast<T>(&component)) {
            ++count;
            action(*typed);
        }
    }
    return count;
}

template <class T> bool HasActive(const GameObject& object) {
    return ForEachActive<T>(object, [](T&) {}) > 0;
}

template <class T> bool HasAny(const GameObject& object) {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        if (ComponentCast<T>(&object.GetComponentAt(index)) != nullptr) {
            return true;
        }
    }
    return false;
}

// Inputs flow bottom-up: a group's sizes come from its children's.
template <class Action> void PerformLayoutCalculation(RectTransform& rect, const Action& action) {
    const GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A disabled group still lets the walk through to its children; an object with neither an
    // active element nor a group ends it here.
    if (!HasActive<ILayoutElement>(object) && !HasAny<ILayoutGroup>(object)) {
        return;
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        if (RectTransform* child = ChildRect(rect, index)) {
            PerformLayoutCalculation(*child, action);
        }
    }
    ForEachActive<ILayoutElement>(object, action);
}

// Sizes flow top-down: a self controller settles its own size before the
// group on the same object places the children in it.
template <class Action> void PerformLayoutControl(RectTransform& rect, const Action& action) {
    const GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Two rounds make the order of components on the object irrelevant: self controllers act in
    // the first, the rest in the second.
    bool hasOthers = false;
    const std::size_t controllers =
        ForEachActive<ILayoutController>(object, [&](ILayoutController& controller) {
            if (dynamic_cast<ILayoutSelfController*>(&controller) != nullptr) {
                action(controller);
            } else {
                hasOthers = true;
            }
        });
    // Without an active controller here the children are not visited, even if they have
    // controllers of their own.
    if (controllers == 0) {
        return;
    }
    if (hasOthers) {
        ForEachActive<ILayoutController>(object, [&](ILayoutController& controller) {
            if (dynamic_cast<ILayoutSelfController*>(&controller) == nullptr) {
                action(controller);
            }
        });
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        if (RectTransform* child = ChildRect(rect, index)) {
            PerformLayoutControl(*child, action);
        }
    }
}

bool IsValidLayoutGroup(const RectTransform& rect) {
    return rect.GetGameObject().ActiveInHierarchy() && HasActive<ILayoutGroup>(rect.GetGameObject());
}

} // namespace

namespace Detail {

void RebuildLayoutRoot(RectTransform& root) {
    // Widths are settled before vertical inputs are gathered, since a height can depend on the
    // width, as with wrapped text.
    PerformLayoutCalculation(root, [](ILayoutElement& element) { element.CalculateLayoutInputHorizontal(); });
    PerformLayoutControl(root, [](ILayoutController& controller) { controller.SetLayoutHorizontal(); });
    PerformLayoutCalculation(root, [](ILayoutElement& element) { element.CalculateLayoutInputVertical(); });
    PerformLayoutControl(root, [](ILayoutController& controller) { controller.SetLayoutVertical(); });
}

} // namespace Detail

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // A controller may mark rectangles while it works; requests made during the layout pass are
    // dropped, not queued for later.
    if (CanvasUpdateRegistry::IsRebuildingLayout()) {
        return;
    }
    RectTransform* layoutRoot = &rect;
    // If group A holds group B and B holds this rectangle, A is registered. The climb stops at the
    // first parent without an active group, even when another group lies higher up.
    for (RectTransform* parent = ParentRect(rect); parent != nullptr && IsValidLayoutGroup(*parent);
         parent = ParentRect(*parent)) {
        layoutRoot = parent;
    }
    // No group places this rectangle and it has no active controller itself, so the control walk
    // would stop at once.
    if (layoutRoot == &rect && !HasActive<ILayoutController>(rect.GetGameObject())) {
        return;
    }
    CanvasUpdateRegistry::RegisterLayoutRoot(*layoutRoot);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Runs at once from the given rectangle, with no climb to parent groups and no registration.
    Detail::RebuildLayoutRoot(root);
}

} // namespace Platform
