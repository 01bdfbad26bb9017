#pragma once

// What the event system hands to handlers. One PointerEventData follows the
// single pointer (mouse or finger) through a press, its drag and its
// release; handlers read it during the call and must not keep a reference.
// Main thread only.

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"

#include <glm/vec2.hpp>

namespace Platform {

class EventSystem;

// Base of every event's data: the used flag lets one handler tell later
// ones (or the caller) that the event has been taken care of.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool Used() const { return _used; }
    void Use() { _used = true; }
    // Clears the used flag; the event system calls it before each event.
    void Reset() { _used = false; }

private:
    bool _used = false;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
public:
    // Screen position of this event (overlay canvas: screen = world units,
    // y up from the bottom-left corner).
    glm::vec2 Position{0.0f};
    // Movement since the previous pointer event.
    glm::vec2 Delta{0.0f};
    // Where the current press started.
    glm::vec2 PressPosition{0.0f};
    // Wheel or two-finger scroll amount of a scroll event.
    glm::vec2 ScrollDelta{0.0f};
    PointerButton Button = PointerButton::Left;

    // The topmost raycast target under the pointer, null over nothing.
    Ref<GameObject> PointerCurrentRaycast;
    // The object the press went to (the down handler, else the click
    // handler), null while nothing is pressed or once a drag took over.
    Ref<GameObject> PointerPress;
    // The raycast target that was hit when the press started.
    Ref<GameObject> RawPointerPress;
    // The object receiving the drag events of the current press.
    Ref<GameObject> PointerDrag;
    // The object the pointer is inside (the deepest one that got enter).
    Ref<GameObject> PointerEnter;

    // A press is in progress.
    bool IsPressed = false;
    // Moved past the drag threshold and BeginDrag delivered.
    bool Dragging = false;
    // A release over the pressed object still counts as a click.
    bool EligibleForClick = false;

    bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }
    bool IsScrolling() const { return ScrollDelta.x != 0 || ScrollDelta.y != 0; }
};

} // namespace Platform
