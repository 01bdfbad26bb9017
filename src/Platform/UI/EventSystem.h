#pragma once

// Turns the player's pointer input into handler calls. The player feeds
// pointer down, move, up and scroll at screen positions (overlay canvas:
// screen = world units, y up); the input is queued and processed in order
// on the Update phase of the next frame, by this component's Update.
//
// Delivery rules, for the single pointer:
//   - every event goes to the topmost raycast target under the pointer
//     (Raycaster), and from there up to the nearest object that handles it;
//   - enter and exit follow the pointer: leaving an object sends exit to it
//     and its ancestors up to the first one shared with the new target,
//     entering sends enter down from there;
//   - a press sends pointer-down first, then initialise-potential-drag to
//     the object that would be dragged;
//   - a move of at least DragThreshold units from the press position
//     begins the drag; when the pressed object is not the dragged one it
//     gets pointer-up then and the press can no longer click;
//   - release sends pointer-up to the pressed object and a click when the
//     release is over the same click handler and no drag took the press,
//     then end-drag.
// A press also moves the selection: to the pressed object when it selects
// itself (see Selectable), otherwise away from the current one.
//
// The last enabled EventSystem is the current one. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/PointerEventData.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Platform {

class GameObject;

class EventSystem : public Component {
public:
    ~EventSystem() override;

    // The enabled event system, null when there is none.
    static EventSystem* Current();

    // Player input, queued for the next Update.
    void PointerDown(glm::vec2 position, PointerButton button = PointerButton::Left);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position, PointerButton button = PointerButton::Left);
    void Scroll(glm::vec2 position, glm::vec2 scrollDelta);

    // Processes the queued input now instead of waiting for Update.
    void ProcessInput();

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float units) { _dragThreshold = units; }

    // The selected object (the focused input field, for one), null for none.
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Sends deselect to the old selection and select to the new one; a call
    // made from inside a select or deselect handler is ignored.
    void SetSelectedGameObject(GameObject* selected);
    bool AlreadySelecting() const { return _selecting; }

    // True while the pointer is over a raycast target.
    bool IsPointerOverGameObject() const { return _pointer.PointerCurrentRaycast != nullptr; }
    const PointerEventData& Pointer() const { return _pointer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class InputKind { Down, Move, Up, Scroll };
    struct Input {
        InputKind Kind;
        glm::vec2 Position;
        glm::vec2 ScrollDelta;
        PointerButton Button;
    };

    void Process(const Input& input);
    void Press(PointerButton button);
    void Drag();
    void Release();
    void ExitAndEnter(GameObject* newEnter);
    void CancelPress();

    std::vector<Input> _queue;
    PointerEventData _pointer;
    // Deepest first: the objects that have had enter and not exit yet.
    std::vector<Ref<GameObject>> _hovered;
    Ref<GameObject> _selected;
    float _dragThreshold = 10;
    bool _selecting = false;
};

} // namespace Platform
