#pragma once

// The queue of layout rebuilds. Elements registered during a frame are
// rebuilt in the PreRender phase of the current PlayerLoop (or at once by
// PerformUpdate): sorted by depth, each element gets Prelayout, then
// Layout, then PostLayout, then LayoutComplete. While that runs
// IsRebuildingLayout is true and new registrations are refused, so a
// rebuild cannot feed itself. A registered component that is destroyed
// before the update is skipped. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Object.h"
#include "Platform/UI/ICanvasElement.h"

#include <concepts>
#include <memory>

namespace Platform {

class LayoutRebuilder;

class CanvasUpdateRegistry {
public:
    // Queues `element` (a component) once; false when already queued or
    // while a layout rebuild is running.
    template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, ICanvasElement>
    static bool RegisterCanvasElementForLayoutRebuild(T& element) {
        return Register(element, element.Lifetime());
    }
    static void UnregisterCanvasElementForRebuild(ICanvasElement& element);

    static bool IsRebuildingLayout();
    // Runs the queued rebuilds now (what the PreRender phase does).
    static void PerformUpdate();

private:
    friend class LayoutRebuilder;
    static bool Register(ICanvasElement& element, std::shared_ptr<const ObjectLifetime> lifetime);
    static bool RegisterLayoutRoot(RectTransform& root);
};

} // namespace Platform
