/*
 * Answers what the canvases show and where a tap would land, by walking the live scene in draw
 * order. Both queries use InDrawOrder and judge visibility through OnScreen, which cuts an
 * object's box to the screen and its clip. FindTapTarget first collects the matches, then tries
 * them from the last drawn back and accepts a point only if a raycast there leads to that object's
 * click handler. Nothing is cached, so an answer holds only for the scene as it is at the call.
 */
#include "Platform/Player/ScreenQuery.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Rect.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/Raycaster.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Platform {

namespace {

// Works byte by byte; the unsigned char matters because tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Rectangles that only touch do not overlap: x ranges 0 to 100 and 100 to 200 give nothing.
std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.Min(), b.Min());
    const glm::vec2 max = glm::min(a.Max(), b.Max());
    if (max.x <= min.x || max.y <= min.y) {
        return std::nullopt;
    }
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

// The part of `rect` on screen and inside the masks above `clipFrom`.
std::optional<Rect> OnScreen(const RectTransform& rect, const std::optional<Rect>& clip,
                             glm::vec2 screenSize) {
    // Takes the upright box around all four corners, so a rotated or mirrored rectangle still
    // gives an ordered minimum and maximum.
    const auto corners = rect.GetWorldCorners();
    glm::vec2 min(corners[0]);
    glm::vec2 max(corners[0]);
    for (const glm::vec3& corner : corners) {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
    // A box from x -50 to 150 is cut to 0 to 150.
    std::optional<Rect> visible =
        Intersect(Rect{min.x, min.y, max.x - min.x, max.y - min.y}, Rect{0, 0, screenSize.x, screenSize.y});
    if (visible && clip) {
        visible = Intersect(*visible, *clip);
    }
    return visible;
}

// The two alphas are multiplied, so an inherited 0 hides a text whose own alpha is 1. Being
// covered by another object is not tested, and callers check IsActiveAndEnabled themselves.
bool IsVisible(const Text& text, glm::vec2 screenSize) {
    if (text.GetText().empty() || !text.ShouldRender() || text.GetColor().a * text.InheritedAlpha() <= 0) {
        return false;
    }
    return OnScreen(text.GetRectTransform(), text.ClipRect(), screenSize).has_value();
}

// Calls `visit` on every active object under the root canvases, in draw
// order (later canvases after earlier ones, parents before children).
template <class Visit> void InDrawOrder(Visit&& visit) {
    // The lambda receives itself as an argument because it cannot name itself. An inactive object
    // ends the walk of its whole branch.
    const auto walk = [&visit](const auto& self, GameObject& object) -> void {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        visit(object);
        for (std::size_t child = 0; child < object.ChildCount(); ++child) {
            self(self, object.GetChild(child));
        }
    };
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        GameObject& object = canvas->GetGameObject();
        // A nested canvas is walked with the canvas it sits in.
        if (object.Parent() != nullptr && object.Parent()->GetComponentInParent<Canvas>() != nullptr) {
            continue;
        }
        walk(walk, object);
    }
}

// Searches below the root too, so that a button can be found by the label on its child.
std::vector<Text*> VisibleTexts(const GameObject& root, glm::vec2 screenSize) {
    std::vector<Text*> texts;
    for (Text* text : root.GetComponentsInChildren<Text>()) {
        if (text->IsActiveAndEnabled() && IsVisible(*text, screenSize)) {
            texts.push_back(text);
        }
    }
    return texts;
}

// One enabled Selectable that is not interactable is enough to refuse the object; a disabled
// Selectable has no say.
bool IsClickable(const GameObject& object) {
    if (!ExecuteEvents::CanHandle<IPointerClickHandler>(object)) {
        return false;
    }
    for (const Selectable* selectable : object.GetComponents<Selectable>()) {
        if (selectable->IsActiveAndEnabled() && !selectable->IsInteractable()) {
            return false;
        }
    }
    return CanvasGroup::EffectiveBlocksRaycasts(object);
}

// Built from the object up to its root, as in "Menu/Panel/Ok", with no leading slash.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

} // namespace

// Case matters here, unlike in FindTapTarget.
bool ScreenQuery::ShowsText(std::string_view text, glm::vec2 screenSize) {
    bool found = false;
    InDrawOrder([&](GameObject& object) {
        // The walk cannot be stopped early, so the remaining objects return at once.
        if (found) {
            return;
        }
        for (const Text* shown : object.GetComponents<Text>()) {
            if (shown->IsActiveAndEnabled() && shown->GetText().find(text) != std::string::npos &&
                IsVisible(*shown, screenSize)) {
                found = true;
            }
        }
    });
    return found;
}

std::optional<glm::vec2> ScreenQuery::FindTapTarget(std::string_view target, glm::vec2 screenSize) {
    const std::string wanted = Lower(target);
    std::vector<GameObject*> matches;
    InDrawOrder([&](GameObject& object) {
        if (!IsClickable(object)) {
            return;
        }
        // The path ends with the name, so one test covers both. It compares plain endings: "ok"
        // matches "Menu/Ok" but also "Menu/Book".
        if (Lower(PathOf(object)).ends_with(wanted)) {
            matches.push_back(&object);
            return;
        }
        // A clickable parent can match through a label inside a clickable child; the child comes
        // later in draw order and is therefore tried first below.
        for (const Text* text : VisibleTexts(object, screenSize)) {
            if (Lower(text->GetText()).find(wanted) != std::string::npos) {
                matches.push_back(&object);
                return;
            }
        }
    });
    // Top-most first; one that something covers cannot be tapped.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        GameObject& object = **match;
        const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
        if (rect == nullptr) {
            continue;
        }
        // The clip comes from the object's own Graphic; without one, only the screen edge cuts the
        // rectangle.
        const auto* graphic = object.GetComponent<Graphic>();
        const std::optional<Rect> clip = graphic != nullptr ? graphic->ClipRect() : std::nullopt;
        const std::optional<Rect> visible = OnScreen(*rect, clip, screenSize);
        if (!visible) {
            continue;
        }
        // Uses the centre of the visible part: a button from x -50 to 150 is tapped at 75, not 50.
        const glm::vec2 point = visible->Center();
        // The hit may be a child such as a label, so the handler it resolves to is compared rather
        // than the hit object. If another object's handler answers, the next match is tried.
        const RaycastResult hit = Raycaster::Raycast(point);
        if (hit && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Object) == &object) {
            return point;
        }
    }
    // Also reached when there were matches but each was off screen, clipped away or covered at its
    // tap point.
    return std::nullopt;
}

} // namespace Platform
