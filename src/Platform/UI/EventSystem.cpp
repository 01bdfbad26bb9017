/*
 * Turns raw pointer input into handler calls on scene objects. The input methods only append to a
 * queue; Update drains it, and Process raycasts each entry, refreshes the shared _pointer record
 * and hands over to Press, Drag, Release and ExitAndEnter. What Press stores in _pointer (pressed
 * object, drag target, click eligibility) steers the later drags and the release, so inputs must
 * be handled in order. Selection is kept apart in _selected, though a press can clear it.
 */
#include "Platform/UI/EventSystem.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/Raycaster.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace Platform {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    thread_local std::vector<EventSystem*> systems;
    return systems;
}

// The object counts as part of its own chain; a null start gives false.
bool InChain(GameObject* deepest, const GameObject* object) {
    for (GameObject* current = deepest; current != nullptr; current = current->Parent()) {
        if (current == object) {
            return true;
        }
    }
    return false;
}

} // namespace

EventSystem::~EventSystem() {
    std::erase(EnabledSystems(), this);
}

// The most recently enabled system wins; disabling it hands the role back to the one enabled
// before it.
EventSystem* EventSystem::Current() {
    const auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::PointerDown(glm::vec2 position, PointerButton button) {
    _queue.push_back({InputKind::Down, position, {}, button});
}

void EventSystem::PointerMove(glm::vec2 position) {
    _queue.push_back({InputKind::Move, position, {}, PointerButton::Left});
}

void EventSystem::PointerUp(glm::vec2 position, PointerButton button) {
    _queue.push_back({InputKind::Up, position, {}, button});
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 scrollDelta) {
    _queue.push_back({InputKind::Scroll, position, scrollDelta, PointerButton::Left});
}

void EventSystem::ProcessInput() {
    // Handlers may feed more input; it waits for the next round.
    std::vector<Input> inputs = std::exchange(_queue, {});
    for (const Input& input : inputs) {
        Process(input);
    }
}

void EventSystem::Update() {
    ProcessInput();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

// The press and hover end first, while the system is still in the enabled list; input not yet
// processed is then dropped.
void EventSystem::OnDisable() {
    CancelPress();
    _queue.clear();
    std::erase(EnabledSystems(), this);
}

void EventSystem::Process(const Input& input) {
    _pointer.Reset();
    if (input.Kind == InputKind::Scroll) {
        _pointer.PointerCurrentRaycast = Raycaster::Raycast(input.Position).Object;
        _pointer.ScrollDelta = input.ScrollDelta;
        ExecuteEvents::ExecuteHierarchy(_pointer.PointerCurrentRaycast.Get(), _pointer,
                                        ExecuteEvents::ScrollHandler);
        // Zeroed so that later events sharing this record do not carry an old scroll.
        _pointer.ScrollDelta = {0, 0};
        return;
    }
    // Has to be taken before Position is overwritten: going from (10, 10) to (13, 14) gives (3,
    // 4).
    _pointer.Delta = input.Position - _pointer.Position;
    _pointer.Position = input.Position;
    _pointer.PointerCurrentRaycast = Raycaster::Raycast(input.Position).Object;
    GameObject* hit = _pointer.PointerCurrentRaycast.Get();
    switch (input.Kind) {
    case InputKind::Down:
        if (_pointer.IsPressed) {
            // A lost release (the window missed it): end the old press first.
            Release();
        }
        // Hover is brought up to date first, so enter calls precede the pointer-down; on a release
        // the order is reversed.
        ExitAndEnter(hit);
        Press(input.Button);
        break;
    case InputKind::Move:
        ExitAndEnter(hit);
        if (_pointer.IsPressed) {
            Drag();
        }
        break;
    case InputKind::Up:
        if (_pointer.IsPressed) {
            Release();
        }
        ExitAndEnter(hit);
        break;
    case InputKind::Scroll:
        break;
    }
}

void EventSystem::Press(PointerButton button) {
    GameObject* hit = _pointer.PointerCurrentRaycast.Get();
    _pointer.Button = button;
    _pointer.IsPressed = true;
    _pointer.EligibleForClick = true;
    _pointer.Dragging = false;
    _pointer.Delta = {0, 0};
    _pointer.PressPosition = _pointer.Position;

    // Pressing anything whose select handler is not the selected object clears the selection;
    // nothing new is selected at this point.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != _selected.Get()) {
        SetSelectedGameObject(nullptr);
    }

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, _pointer, ExecuteEvents::PointerDownHandler);
    // Without a pointer-down handler, the click handler up the chain is taken as pressed, so
    // click-only objects still get their click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    _pointer.PointerPress = pressed;
    _pointer.RawPointerPress = hit;
    _pointer.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    ExecuteEvents::Execute(_pointer.PointerDrag.Get(), _pointer,
                           ExecuteEvents::InitializePotentialDragHandler);
}

void EventSystem::Drag() {
    GameObject* dragged = _pointer.PointerDrag.Get();
    if (dragged == nullptr) {
        return;
    }
    // With a threshold of 10, a press at (100, 100) and a move to (106, 108) are exactly 10 apart,
    // which starts the drag. OnBeginDrag runs while Dragging is still false, and the same move can
    // go on to OnDrag.
    if (!_pointer.Dragging && glm::distance(_pointer.PressPosition, _pointer.Position) >= _dragThreshold) {
        ExecuteEvents::Execute(dragged, _pointer, ExecuteEvents::BeginDragHandler);
        _pointer.Dragging = true;
    }
    if (!_pointer.Dragging || !_pointer.IsPointerMoving()) {
        return;
    }
    if (GameObject* pressed = _pointer.PointerPress.Get(); pressed != dragged) {
        // The drag takes the press: no click at the release.
        ExecuteEvents::Execute(pressed, _pointer, ExecuteEvents::PointerUpHandler);
        _pointer.EligibleForClick = false;
        _pointer.PointerPress = nullptr;
        _pointer.RawPointerPress = nullptr;
    }
    // Read again, since the handlers called above may have changed or destroyed the target.
    ExecuteEvents::Execute(_pointer.PointerDrag.Get(), _pointer, ExecuteEvents::DragHandler);
}

void EventSystem::Release() {
    GameObject* hit = _pointer.PointerCurrentRaycast.Get();
    GameObject* pressed = _pointer.PointerPress.Get();
    ExecuteEvents::Execute(pressed, _pointer, ExecuteEvents::PointerUpHandler);
    // Press and release must resolve to the same click handler: releasing over another child of
    // the pressed button still counts, releasing over its neighbour does not.
    if (pressed != nullptr && _pointer.EligibleForClick &&
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == pressed) {
        ExecuteEvents::Execute(pressed, _pointer, ExecuteEvents::PointerClickHandler);
    }
    if (_pointer.Dragging) {
        ExecuteEvents::Execute(_pointer.PointerDrag.Get(), _pointer, ExecuteEvents::EndDragHandler);
    }
    _pointer.IsPressed = false;
    _pointer.EligibleForClick = false;
    _pointer.Dragging = false;
    _pointer.PointerPress = nullptr;
    _pointer.RawPointerPress = nullptr;
    _pointer.PointerDrag = nullptr;
}

void EventSystem::CancelPress() {
    if (_pointer.IsPressed) {
        // Makes Release send the pointer-up and any end of drag, but no click.
        _pointer.EligibleForClick = false;
        Release();
    }
    ExitAndEnter(nullptr);
}

void EventSystem::ExitAndEnter(GameObject* newEnter) {
    // A null target with objects still hovered goes on, so that they get their exit.
    if (newEnter == _pointer.PointerEnter.Get() && (newEnter != nullptr || _hovered.empty())) {
        return;
    }
    // Exit, deepest first, what the new target's chain no longer holds.
    std::vector<Ref<GameObject>> left;
    // Going from [Label, Button, Panel] to an Icon directly under Panel exits Label and Button,
    // keeps Panel and enters Icon.
    std::erase_if(_hovered, [&](const Ref<GameObject>& object) {
        if (object == nullptr) {
            return true;
        }
        if (InChain(newEnter, object.Get())) {
            return false;
        }
        left.push_back(object);
        return true;
    });
    _pointer.PointerEnter = newEnter;
    for (const Ref<GameObject>& object : left) {
        ExecuteEvents::Execute(object.Get(), _pointer, ExecuteEvents::PointerExitHandler);
    }
    // Enter, deepest first, what it holds and was not hovered yet.
    std::vector<GameObject*> entered;
    for (GameObject* current = newEnter; current != nullptr; current = current->Parent()) {
        const bool hovered = std::any_of(_hovered.begin(), _hovered.end(),
                                         [&](const Ref<GameObject>& object) { return object == current; });
        if (!hovered) {
            entered.push_back(current);
        }
    }
    std::vector<Ref<GameObject>> hoveredNow;
    for (GameObject* object : entered) {
        hoveredNow.emplace_back(object);
    }
    // New entries go in front: they lie below the kept ancestors, so the list stays deepest first.
    hoveredNow.insert(hoveredNow.end(), _hovered.begin(), _hovered.end());
    _hovered = std::move(hoveredNow);
    for (GameObject* object : entered) {
        ExecuteEvents::Execute(object, _pointer, ExecuteEvents::PointerEnterHandler);
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // While _selecting is set, calls made from select and deselect handlers are ignored, so a
    // handler cannot restart the change.
    if (_selecting || selected == _selected.Get()) {
        return;
    }
    _selecting = true;
    BaseEventData eventData;
    ExecuteEvents::Execute(_selected.Get(), eventData, ExecuteEvents::DeselectHandler);
    // Assigned between the two calls: the old object is told while still selected, the new one
    // once it is.
    _selected = selected;
    ExecuteEvents::Execute(selected, eventData, ExecuteEvents::SelectHandler);
    _selecting = false;
}

} // namespace Platform
