/*
 * Gives event tests a scene with an event system, helpers to place objects and play a gesture, and
 * recorder components that turn event calls into lines of text. The recorders and the fixture
 * share one journal: a test places objects, attaches recorders, sends input with a Step for each
 * frame, and then takes the journal to compare its order. Taking empties it, so the next
 * comparison starts afresh.
 */
#pragma once

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerEventData.h"
#include "UiFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using EventJournal = std::vector<std::string>;

// Writes "<label>.<event>" for every pointer event it receives.
class EventRecorder : public Platform::Component,
                      public Platform::IPointerEnterHandler,
                      public Platform::IPointerExitHandler,
                      public Platform::IPointerDownHandler,
                      public Platform::IPointerUpHandler,
                      public Platform::IPointerClickHandler,
                      public Platform::IScrollHandler {
public:
    EventRecorder(std::shared_ptr<EventJournal> journal, std::string label)
        : _journal(std::move(journal)), _label(std::move(label)) {}

    void OnPointerEnter(Platform::PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(Platform::PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(Platform::PointerEventData&) override { Write("Down"); }
    void OnPointerUp(Platform::PointerEventData&) override { Write("Up"); }
    void OnPointerClick(Platform::PointerEventData&) override { Write("Click"); }
    void OnScroll(Platform::PointerEventData&) override { Write("Scroll"); }

protected:
    void Write(const std::string& event) { _journal->push_back(_label + "." + event); }

private:
    // Shared, because the fixture's own journal member is destroyed before the scene it inherits
    // from its base class; a recorder still in the scene then holds a live journal.
    std::shared_ptr<EventJournal> _journal;
    std::string _label;
};

// Also records the drag family.
class DragRecorder : public Platform::Component,
                     public Platform::IInitializePotentialDragHandler,
                     public Platform::IBeginDragHandler,
                     public Platform::IDragHandler,
                     public Platform::IEndDragHandler {
public:
    // Does not derive from EventRecorder: an object with this component alone records no Enter,
    // Down or Click, so a test that wants both kinds adds both recorders.
    DragRecorder(std::shared_ptr<EventJournal> journal, std::string label)
        : _journal(std::move(journal)), _label(std::move(label)) {}

    void OnInitializePotentialDrag(Platform::PointerEventData&) override { Write("PotentialDrag"); }
    void OnBeginDrag(Platform::PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(Platform::PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(Platform::PointerEventData&) override { Write("EndDrag"); }

private:
    void Write(const std::string& event) { _journal->push_back(_label + "." + event); }

    std::shared_ptr<EventJournal> _journal;
    std::string _label;
};

// A canvas on a 1080 × 2400 screen (screen = canvas units) with an event
// system; objects are placed by their centre in screen units.
class EventFixture : public UiFixture {
protected:
    EventFixture() {
        _events = &_scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    }

    // A rectangle centred at `center` (screen units) under `parent`, with
    // an image as raycast target when `target`.
    Platform::GameObject& Place(Platform::GameObject& parent, const std::string& name, glm::vec2 center,
                                glm::vec2 size, bool target = true) {
        Platform::GameObject& object = AddRect(parent, name, size);
        // Turns a screen position into an offset from the parent: a centre at (540, 600) under a
        // parent at (540, 1200) gives (0, -600). Only the parent's position is taken out, so a
        // parent that is already turned or scaled would put the object elsewhere.
        const glm::vec3 parentWorld = parent.GetTransform().Position();
        RectOf(object).SetAnchoredPosition(center - glm::vec2(parentWorld));
        if (target) {
            object.AddComponent<Platform::Image>();
        }
        return object;
    }

    EventRecorder& Record(Platform::GameObject& object, const std::string& label) {
        return object.AddComponent<EventRecorder>(_journal, label);
    }
    DragRecorder& RecordDrag(Platform::GameObject& object, const std::string& label) {
        return object.AddComponent<DragRecorder>(_journal, label);
    }

    // Presses at `from`, moves through `moves`, releases at the last place;
    // one frame per step.
    void Gesture(glm::vec2 from, const std::vector<glm::vec2>& moves = {}) {
        _events->PointerDown(from);
        Step();
        // Starts as the press position, so an empty list of moves gives a tap.
        glm::vec2 last = from;
        for (glm::vec2 move : moves) {
            _events->PointerMove(move);
            Step();
            last = move;
        }
        _events->PointerUp(last);
        Step();
    }

    // Empties the vector inside the same shared object, so recorders already attached keep writing
    // to the journal the next call reads.
    EventJournal Take() { return std::exchange(*_journal, {}); }

    std::shared_ptr<EventJournal> _journal = std::make_shared<EventJournal>();
    Platform::EventSystem* _events = nullptr;
};

} // namespace Testing
