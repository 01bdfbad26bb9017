#include "Platform/UI/Raycaster.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectMask2D.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/trigonometric.hpp>
#include <typeinfo>
#include <vector>

namespace Platform {

namespace {

// What a component type is to the raycast, worked out once per dynamic
// type: a dynamic_cast per component per raycast costs more than the whole
// walk is allowed to take with thousands of graphics.
enum KindBits : std::uint8_t {
    IsGraphic = 1,
    IsCanvasGroup = 2,
    IsMask = 4,
    IsRectMask = 8,
    IsRectTransform = 16,
};

std::uint8_t KindOf(const Component& component) {
    struct Entry {
        const std::type_info* Type = nullptr;
        std::uint8_t Kind = 0;
    };
    // A handful of component types, met in runs: the last two answers
    // first, then a flat scan, which beats hashing at this size.
    thread_local Entry recent[2];
    thread_local std::vector<Entry> kinds;
    const std::type_info* type = &typeid(component);
    if (recent[0].Type == type) {
        return recent[0].Kind;
    }
    if (recent[1].Type == type) {
        std::swap(recent[0], recent[1]);
        return recent[0].Kind;
    }
    const auto remember = [&](std::uint8_t kind) {
        recent[1] = recent[0];
        recent[0] = {type, kind};
        return kind;
    };
    for (const Entry& entry : kinds) {
        if (entry.Type == type) {
            return remember(entry.Kind);
        }
    }
    std::uint8_t kind = 0;
    kind |= dynamic_cast<const Graphic*>(&component) != nullptr ? IsGraphic : 0;
    kind |= dynamic_cast<const CanvasGroup*>(&component) != nullptr ? IsCanvasGroup : 0;
    kind |= dynamic_cast<const Mask*>(&component) != nullptr ? IsMask : 0;
    kind |= dynamic_cast<const RectMask2D*>(&component) != nullptr ? IsRectMask : 0;
    kind |= dynamic_cast<const RectTransform*>(&component) != nullptr ? IsRectTransform : 0;
    kinds.push_back({type, kind});
    return remember(kind);
}

// Slack on the pre-test against the rectangle, so rounding in the local
// point never rejects what Graphic::Raycast would accept.
constexpr float RectSlack = 0.01f;

// Where the walk stands at one object: the screen point in its space and its
// rectangle (empty for a plain transform), both valid only while `Exact`
// holds. They are carried down the tree instead of being recomputed from
// the root at every object.
struct Frame {
    glm::vec2 Point{0.0f};
    Rect OwnRect;
    bool Exact = false;
};

class Walk {
public:
    explicit Walk(glm::vec2 screenPoint) : _screenPoint(screenPoint) {}

    RaycastResult Visit(const GameObject& object, const Frame& parent) {
        if (!object.ActiveInHierarchy()) {
            return {};
        }
        Frame own;
        if (parent.Exact) {
            own.Exact = Enter(object.GetTransform(), parent, own);
        }
        // A leaf outside its own rectangle cannot be hit, whatever it carries:
        // its components need not even be looked at.
        if (own.Exact && object.ChildCount() == 0 && !Inside(own)) {
            return {};
        }
        // The graphics, topmost (last) first; objects rarely carry more than one.
        constexpr std::size_t MaxGraphics = 4;
        std::array<Graphic*, MaxGraphics> graphics{};
        std::size_t graphicCount = 0;
        for (std::size_t index = object.ComponentCount(); index-- > 1;) {
            Component& component = object.GetComponentAt(index);
            const std::uint8_t kind = KindOf(component);
            if (kind == 0 || !component.IsActiveAndEnabled()) {
                continue;
            }
            if ((kind & IsGraphic) != 0) {
                if (graphicCount < MaxGraphics) {
                    graphics[graphicCount] = &static_cast<Graphic&>(component);
                }
                ++graphicCount;
            }
            if ((kind & IsCanvasGroup) != 0 && !static_cast<CanvasGroup&>(component).BlocksRaycasts()) {
                return {};
            }
            if ((kind & IsMask) != 0) {
                const std::optional<Rect> clip = static_cast<Mask&>(component).WorldClipRect();
                if (clip && !clip->Contains(_screenPoint)) {
                    return {};
                }
            }
            if ((kind & IsRectMask) != 0) {
                const std::optional<Rect> clip = static_cast<RectMask2D&>(component).WorldClipRect();
                if (clip && !clip->Contains(_screenPoint)) {
                    return {};
                }
            }
        }

        for (std::size_t child = object.ChildCount(); child-- > 0;) {
            // The walk is bound by memory latency: start fetching the
            // siblings ahead (the object two ahead, the transform of the
            // next one, whose object was fetched in the last round).
            if (child >= 2) {
                Prefetch(&object.GetChild(child - 2));
            }
            if (child >= 1) {
                Prefetch(&object.GetChild(child - 1).GetTransform());
            }
            const GameObject& next = object.GetChild(child);
            // Most objects are leaves the point misses (the cells of a
            // grid): they are turned away here, without a call of their own.
            if (own.Exact && next.ChildCount() == 0 && Misses(next, own)) {
                continue;
            }
            if (RaycastResult hit = Visit(next, own)) {
                return hit;
            }
        }

        if (graphicCount > MaxGraphics) {
            // More than the scratch holds: take them from the object again.
            for (std::size_t index = object.ComponentCount(); index-- > 1;) {
                Component& component = object.GetComponentAt(index);
                if ((KindOf(component) & IsGraphic) != 0 && component.IsActiveAndEnabled()) {
                    if (RaycastResult hit = Test(static_cast<Graphic&>(component), own)) {
                        return hit;
                    }
                }
            }
            return {};
        }
        for (std::size_t index = 0; index < graphicCount; ++index) {
            if (RaycastResult hit = Test(*graphics[index], own)) {
                return hit;
            }
        }
        return {};
    }

private:
    // An inactive leaf, or one whose rectangle lies away from the point.
    static bool Misses(const GameObject& leaf, const Frame& parent) {
        if (!leaf.ActiveInHierarchy()) {
            return true;
        }
        Frame own;
        return Enter(leaf.GetTransform(), parent, own) && !Inside(own);
    }

    static void Prefetch(const void* object) {
        const auto* bytes = static_cast<const char*>(object);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + 128);
    }

    RaycastResult Test(Graphic& graphic, const Frame& own) const {
        if (!graphic.RaycastTarget()) {
            return {};
        }
        if (own.Exact && !Inside(own)) {
            return {};
        }
        if (graphic.Raycast(_screenPoint)) {
            return {&graphic, &graphic.GetGameObject()};
        }
        return {};
    }

    // The point within the object's own rectangle (give or take the slack).
    static bool Inside(const Frame& own) {
        const Rect& rect = own.OwnRect;
        const glm::vec2 point = own.Point;
        return point.x >= rect.X - RectSlack && point.y >= rect.Y - RectSlack &&
               point.x <= rect.X + rect.Width + RectSlack && point.y <= rect.Y + rect.Height + RectSlack;
    }

    // Fills `own` with the point and rectangle in `transform`'s space, by
    // the RectTransform rules (see RectTransform.h); false for transforms
    // that tilt out of the screen's plane or flatten it, where the caller
    // falls back to the full test below.
    static bool Enter(const Transform& transform, const Frame& parent, Frame& own) {
        const glm::vec3 angles = transform.LocalEulerAngles();
        const glm::vec3 scale = transform.LocalScale();
        if (angles.x != 0 || angles.y != 0 || scale.x == 0 || scale.y == 0) {
            return false;
        }
        glm::vec2 position;
        if ((KindOf(transform) & IsRectTransform) != 0) {
            const auto& rect = static_cast<const RectTransform&>(transform);
            const glm::vec2 parentSize = parent.OwnRect.Size();
            const glm::vec2 size = parentSize * (rect.AnchorMax() - rect.AnchorMin()) + rect.SizeDelta();
            const glm::vec2 pivot = rect.Pivot();
            position = parent.OwnRect.Min() +
                       parentSize * (rect.AnchorMin() + (rect.AnchorMax() - rect.AnchorMin()) * pivot) +
                       rect.AnchoredPosition();
            own.OwnRect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        } else {
            position = glm::vec2(transform.LocalPosition());
            own.OwnRect = Rect{};
        }
        glm::vec2 offset = parent.Point - position;
        if (angles.z != 0) {
            const float radians = glm::radians(angles.z);
            const float cosine = std::cos(radians);
            const float sine = std::sin(radians);
            offset = {offset.x * cosine + offset.y * sine, -offset.x * sine + offset.y * cosine};
        }
        own.Point = {offset.x / scale.x, offset.y / scale.y};
        return true;
    }

    glm::vec2 _screenPoint;
};

} // namespace

RaycastResult Raycaster::Raycast(glm::vec2 screenPoint) {
    const std::vector<Canvas*>& canvases = Canvas::ActiveCanvases();
    Walk walk(screenPoint);
    for (std::size_t index = canvases.size(); index-- > 0;) {
        const GameObject& object = canvases[index]->GetGameObject();
        // A nested canvas is walked with the canvas it sits in.
        if (object.Parent() != nullptr && object.Parent()->GetComponentInParent<Canvas>() != nullptr) {
            continue;
        }
        // A root canvas's parent space is the world, which is the screen,
        // and a parent-less rectangle's parent rectangle is empty.
        Frame world;
        world.Point = screenPoint;
        world.Exact = object.Parent() == nullptr;
        if (RaycastResult hit = walk.Visit(object, world)) {
            return hit;
        }
    }
    return {};
}

} // namespace Platform
