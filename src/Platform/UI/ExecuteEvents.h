#pragma once

// Delivers one event to the handlers on an object. Execute calls every
// active and enabled component of the target that implements the handler
// interface, in component order; ExecuteHierarchy first walks up from the
// target (itself included) to the nearest object that has such a handler,
// which is how a view hands an event on to the first enclosing area that
// handles it:
//
//     ExecuteEvents::ExecuteHierarchy(parent, eventData, ExecuteEvents::BeginDragHandler);
//
// A handler that throws is logged with its component as context and the
// other handlers still run. Main thread only.

#include "Platform/Log/Debug.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/PointerEventData.h"

#include <concepts>
#include <exception>
#include <utility>
#include <vector>

namespace Platform {

class ExecuteEvents {
public:
    template <class Handler, class Argument> using Function = void (Handler::*)(Argument&);

    // The handler functions, for the calls above.
    static constexpr Function<IPointerEnterHandler, PointerEventData> PointerEnterHandler =
        &IPointerEnterHandler::OnPointerEnter;
    static constexpr Function<IPointerExitHandler, PointerEventData> PointerExitHandler =
        &IPointerExitHandler::OnPointerExit;
    static constexpr Function<IPointerDownHandler, PointerEventData> PointerDownHandler =
        &IPointerDownHandler::OnPointerDown;
    static constexpr Function<IPointerUpHandler, PointerEventData> PointerUpHandler =
        &IPointerUpHandler::OnPointerUp;
    static constexpr Function<IPointerClickHandler, PointerEventData> PointerClickHandler =
        &IPointerClickHandler::OnPointerClick;
    static constexpr Function<IInitializePotentialDragHandler, PointerEventData>
        InitializePotentialDragHandler = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
    static constexpr Function<IBeginDragHandler, PointerEventData> BeginDragHandler =
        &IBeginDragHandler::OnBeginDrag;
    static constexpr Function<IDragHandler, PointerEventData> DragHandler = &IDragHandler::OnDrag;
    static constexpr Function<IEndDragHandler, PointerEventData> EndDragHandler = &IEndDragHandler::OnEndDrag;
    static constexpr Function<IScrollHandler, PointerEventData> ScrollHandler = &IScrollHandler::OnScroll;
    static constexpr Function<ISelectHandler, BaseEventData> SelectHandler = &ISelectHandler::OnSelect;
    static constexpr Function<IDeselectHandler, BaseEventData> DeselectHandler =
        &IDeselectHandler::OnDeselect;

    // True when an active and enabled component of `object` implements Handler.
    template <class Handler> static bool CanHandle(const GameObject& object) {
        for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
            Component& component = object.GetComponentAt(index);
            if (component.IsActiveAndEnabled() && dynamic_cast<Handler*>(&component) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // The nearest object from `root` up (itself first) that can handle
    // Handler; null when none does or `root` is null.
    template <class Handler> static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* object = root; object != nullptr; object = object->Parent()) {
            if (CanHandle<Handler>(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    // Calls `function` on every handler of `target`; false when there was
    // none (or `target` is null). Handlers destroyed or disabled by an
    // earlier handler of the same call are skipped.
    template <class Handler, class Argument, class Data>
    requires std::derived_from<Data, Argument>
    static bool Execute(GameObject* target, Data& eventData, Function<Handler, Argument> function) {
        if (target == nullptr) {
            return false;
        }
        std::vector<std::pair<Ref<Component>, Handler*>> handlers;
        for (std::size_t index = 0; index < target->ComponentCount(); ++index) {
            Component& component = target->GetComponentAt(index);
            if (!component.IsActiveAndEnabled()) {
                continue;
            }
            if (auto* handler = dynamic_cast<Handler*>(&component)) {
                handlers.emplace_back(Ref<Component>(component), handler);
            }
        }
        for (auto& [component, handler] : handlers) {
            Component* live = component.Get();
            if (live == nullptr || !live->IsActiveAndEnabled()) {
                continue;
            }
            try {
                (handler->*function)(eventData);
            } catch (const std::exception& exception) {
                Debug::LogException(exception, {live});
            }
        }
        return !handlers.empty();
    }

    // Execute on GetEventHandler<Handler>(root); the object that handled the
    // event, or null when nothing from `root` up handles it.
    template <class Handler, class Argument, class Data>
    requires std::derived_from<Data, Argument>
    static GameObject* ExecuteHierarchy(GameObject* root, Data& eventData,
                                        Function<Handler, Argument> function) {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (handler == nullptr) {
            return nullptr;
        }
        Execute(handler, eventData, function);
        return handler;
    }
};

} // namespace Platform
