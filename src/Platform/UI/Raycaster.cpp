#include "Platform/UI/Raycaster.h"

#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectMask2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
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

// How a transform sits in its parent's space, by the RectTransform rules
// (see RectTransform.h). Not Flat for transforms that tilt out of the
// screen's plane or flatten it: no point maps into those exactly.
struct Placement {
    glm::vec2 Position{0.0f};
    Rect OwnRect;
    glm::vec2 Scale{1.0f};
    float Cosine = 1;
    float Sine = 0;
    bool Turned = false;
    bool Flat = false;
    bool HasRect = false;
};

Placement Place(const Transform& transform, const Rect& parentRect) {
    Placement placement;
    const glm::vec3 angles = transform.LocalEulerAngles();
    const glm::vec3 scale = transform.LocalScale();
    placement.Flat = angles.x == 0 && angles.y == 0 && scale.x != 0 && scale.y != 0;
    placement.Scale = glm::vec2(scale);
    placement.HasRect = (KindOf(transform) & IsRectTransform) != 0;
    if (placement.HasRect) {
        const auto& rect = static_cast<const RectTransform&>(transform);
        const glm::vec2 parentSize = parentRect.Size();
        const glm::vec2 size = parentSize * (rect.AnchorMax() - rect.AnchorMin()) + rect.SizeDelta();
        const glm::vec2 pivot = rect.Pivot();
        placement.Position = parentRect.Min() +
                             parentSize * (rect.AnchorMin() + (rect.AnchorMax() - rect.AnchorMin()) * pivot) +
                             rect.AnchoredPosition();
        placement.OwnRect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    } else {
        placement.Position = glm::vec2(transform.LocalPosition());
    }
    if (angles.z != 0) {
        const float radians = glm::radians(angles.z);
        placement.Cosine = std::cos(radians);
        placement.Sine = std::sin(radians);
        placement.Turned = true;
    }
    return placement;
}

// The bounds of `object`'s subtree in its parent's space, measured again
// when stale or when the parent's rectangle changed. A measurement leaves
// the whole subtree fresh, which keeps every stale entry under stale
// ancestors.
const Transform::SubtreeBounds& BoundsOf(const GameObject& object, const Rect& parentRect) {
    Transform::SubtreeBounds& bounds = object.GetTransform().CachedSubtreeBounds();
    if (bounds.Fresh && bounds.ParentRect == parentRect) {
        return bounds;
    }
    const Placement placement = Place(object.GetTransform(), parentRect);
    if (bounds.Fresh && placement.Position == bounds.Position && placement.OwnRect == bounds.OwnRect) {
        // The parent changed size without moving this object.
        bounds.ParentRect = parentRect;
        return bounds;
    }
    bool unbounded = !placement.Flat;
    // In the object's own space: its rectangle, when it has one, and its
    // children's bounds.
    glm::vec2 low{std::numeric_limits<float>::infinity()};
    glm::vec2 high{-std::numeric_limits<float>::infinity()};
    if (placement.HasRect) {
        low = placement.OwnRect.Min() - RectSlack;
        high = placement.OwnRect.Max() + RectSlack;
    }
    for (std::size_t child = 0; child < object.ChildCount(); ++child) {
        const Transform::SubtreeBounds& inner = BoundsOf(object.GetChild(child), placement.OwnRect);
        unbounded = unbounded || inner.Unbounded;
        if (inner.Min.x <= inner.Max.x) {
            low = glm::min(low, inner.Min);
            high = glm::max(high, inner.Max);
        }
    }
    bounds.ParentRect = parentRect;
    bounds.Position = placement.Position;
    bounds.OwnRect = placement.OwnRect;
    bounds.Fresh = true;
    bounds.Unbounded = unbounded;
    bounds.Min = glm::vec2(0.0f);
    bounds.Max = glm::vec2(-1.0f);
    if (unbounded || low.x > high.x || low.y > high.y) {
        return bounds;
    }
    // The box into the parent's space, widened by what rounding in the
    // walk's own mapping of the point could differ by.
    glm::vec2 min;
    glm::vec2 max;
    if (!placement.Turned) {
        const glm::vec2 first = low * placement.Scale;
        const glm::vec2 second = high * placement.Scale;
        min = placement.Position + glm::min(first, second);
        max = placement.Position + glm::max(first, second);
    } else {
        const auto turn = [&](glm::vec2 corner) {
            const glm::vec2 scaled = corner * placement.Scale;
            return glm::vec2(scaled.x * placement.Cosine - scaled.y * placement.Sine,
                             scaled.x * placement.Sine + scaled.y * placement.Cosine);
        };
        const glm::vec2 a = turn(low);
        const glm::vec2 b = turn(high);
        const glm::vec2 c = turn({low.x, high.y});
        const glm::vec2 d = turn({high.x, low.y});
        min = placement.Position + glm::min(glm::min(a, b), glm::min(c, d));
        max = placement.Position + glm::max(glm::max(a, b), glm::max(c, d));
    }
    const glm::vec2 extent = glm::max(glm::max(glm::abs(min), glm::abs(max)), glm::abs(placement.Position));
    const float margin = 1e-3f + std::max(extent.x, extent.y) * 1e-5f;
    bounds.Min = min - margin;
    bounds.Max = max + margin;
    // Not a number anywhere: nothing can be ruled out.
    bounds.Unbounded = !(bounds.Min.x <= bounds.Max.x && bounds.Min.y <= bounds.Max.y);
    return bounds;
}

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
            const GameObject& next = object.GetChild(child);
            // Whole subtrees away from the point (the rows of a grid, the
            // cells of a row) are turned away on their cached bounds.
            if (own.Exact) {
                if (child >= 1) {
                    Prefetch(&object.GetChild(child - 1).GetTransform().CachedSubtreeBounds());
                }
                const Transform::SubtreeBounds& bounds = BoundsOf(next, own.OwnRect);
                if (!bounds.Unbounded && !Within(bounds, own.Point)) {
                    continue;
                }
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
    static bool Within(const Transform::SubtreeBounds& bounds, glm::vec2 point) {
        return point.x >= bounds.Min.x && point.y >= bounds.Min.y && point.x <= bounds.Max.x &&
               point.y <= bounds.Max.y;
    }

    static void Prefetch(const void* address) { __builtin_prefetch(address); }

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

    // Fills `own` with the point and rectangle in `transform`'s space; false
    // where the placement is not flat and the caller falls back to the full
    // test below.
    static bool Enter(const Transform& transform, const Frame& parent, Frame& own) {
        const Placement placement = Place(transform, parent.OwnRect);
        if (!placement.Flat) {
            return false;
        }
        own.OwnRect = placement.OwnRect;
        glm::vec2 offset = parent.Point - placement.Position;
        if (placement.Turned) {
            offset = {offset.x * placement.Cosine + offset.y * placement.Sine,
                      -offset.x * placement.Sine + offset.y * placement.Cosine};
        }
        own.Point = offset / placement.Scale;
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
