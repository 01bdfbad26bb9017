#pragma once

// What a script asks of the screen, by the rules the renderer and the event
// system go by: which texts show and which object a tap would click. Screen
// units (the canvases' screen: y up from the bottom-left corner). Main
// thread only.

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace Platform {

class ScreenQuery {
public:
    ScreenQuery() = delete;

    // True when a visible text contains `text` as written. Visible: active
    // and enabled under an active canvas, some alpha left after its colour
    // and canvas groups, not hidden by its own mask, and a part of its
    // rectangle inside the screen and its masks.
    static bool ShowsText(std::string_view text, glm::vec2 screenSize);

    // Where to tap the top-most clickable object (an active and enabled click
    // handler, interactable when it is a selectable) whose name or path
    // ("Canvas/Window/Button") ends with `target` or that shows a visible
    // text containing it, both in any case: the centre of the part of its
    // rectangle on screen, when a tap there would reach it (nothing covers
    // it). Empty when no object qualifies.
    static std::optional<glm::vec2> FindTapTarget(std::string_view target, glm::vec2 screenSize);
};

} // namespace Platform
