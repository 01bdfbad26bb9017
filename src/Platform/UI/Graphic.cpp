/*
 * Caches a drawable's mesh and works out its clipping and pointer hits from the objects above it.
 * Setters store a value and flag what it affects: a dirty vertex flag or a changed rectangle makes
 * GetModifiedMesh populate the mesh again and rerun the modifiers, while a material change only
 * raises a version number and leaves the mesh alone. Layout changes are handed to LayoutRebuilder.
 * Raycast tests against the same ClipRect the renderer uses, so a point that is masked away cannot
 * be hit.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Graphics/IMeshModifier.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectMask2D.h"

#include <algorithm>

namespace Platform {

void Graphic::SetColor(Color color) {
    if (color == _color) {
        return;
    }
    _color = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    if (material == _material) {
        return;
    }
    _material = std::move(material);
    SetMaterialDirty();
}

RectTransform& Graphic::GetRectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw InvalidOperationException("A graphic needs a RectTransform on '" + GetGameObject().Name() +
                                        "'.");
    }
    return *rect;
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

const Mesh& Graphic::GetModifiedMesh() {
    const Rect rect = GetRectTransform().GetRect();
    // Comparing the rectangle as well catches a resize, which sets no dirty flag here.
    if (!_verticesDirty && rect == _meshRect) {
        return _mesh;
    }
    _vertexHelper.Clear();
    OnPopulateMesh(_vertexHelper);
    const GameObject& object = GetGameObject();
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        Component& component = object.GetComponentAt(index);
        auto* modifier = ComponentCast<IMeshModifier>(&component);
        // A graphic that is itself a mesh modifier is skipped, so it does not rewrite the mesh it
        // has just populated.
        if (modifier == nullptr || &component == this || !component.IsActiveAndEnabled()) {
            continue;
        }
        try {
            modifier->ModifyMesh(_vertexHelper);
        } catch (const std::exception& exception) {
            // One broken effect must not take the graphic off the screen.
            Debug::LogException(exception, {&component});
        }
    }
    _vertexHelper.FillMesh(_mesh);
    _meshRect = rect;
    // Cleared last: if OnPopulateMesh throws, the flag stays set and the next call tries again.
    _verticesDirty = false;
    return _mesh;
}

float Graphic::InheritedAlpha() const {
    return CanvasGroup::EffectiveAlpha(GetGameObject());
}

std::optional<Rect> Graphic::ClipRect() const {
    std::optional<Rect> clip;
    const auto intersect = [&clip](const std::optional<Rect>& rect) {
        if (!rect) {
            return;
        }
        if (!clip) {
            clip = rect;
            return;
        }
        const glm::vec2 min = glm::max(clip->Min(), rect->Min());
        // The upper corner is held at or above the lower one, so masks that do not overlap give an
        // empty rectangle, not a negative size. Clipping x 0..10 by x 20..30 gives min 20 and max
        // 20, a width of 0.
        const glm::vec2 max = glm::max(min, glm::min(clip->Max(), rect->Max()));
        clip = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    };
    // Starts at the graphic's own object, so a mask beside it clips it too.
    for (const GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        if (const auto* mask = object->GetComponent<Mask>()) {
            intersect(mask->WorldClipRect());
        }
        if (const auto* mask = object->GetComponent<RectMask2D>()) {
            intersect(mask->WorldClipRect());
        }
    }
    return clip;
}

bool Graphic::ShouldRender() const {
    const auto* mask = GetComponent<Mask>();
    return mask == nullptr || !mask->IsActiveAndEnabled() || mask->ShowMaskGraphic();
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!IsActiveAndEnabled() || !_raycastTarget || !CanvasGroup::EffectiveBlocksRaycasts(GetGameObject())) {
        return false;
    }
    const RectTransform& rect = GetRectTransform();
    const std::optional<glm::vec2> local = rect.ScreenPointToLocalPoint(screenPoint);
    if (!local || !rect.GetRect().Contains(*local)) {
        return false;
    }
    // The clip is in world space, so it takes the screen point, not the local one used for the
    // rectangle above.
    if (const std::optional<Rect> clip = ClipRect(); clip && !clip->Contains(screenPoint)) {
        return false;
    }
    return IsRaycastLocationValid(*local);
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    AddQuad(vertices, GetRectTransform().GetRect(), Rect{0, 0, 1, 1}, Color32::FromColor(_color));
}

bool Graphic::IsRaycastLocationValid(glm::vec2) const {
    return true;
}

void Graphic::Awake() {
    GetGameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    SetAllDirty();
}

void Graphic::OnDisable() {
    // The siblings and parents have to be laid out again without this graphic.
    SetLayoutDirty();
}

void Graphic::AddQuad(VertexHelper& vertices, const Rect& rect, const Rect& uv, Color32 color) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const glm::vec2 uvMin = uv.Min();
    const glm::vec2 uvMax = uv.Max();
    // The corners run bottom left, top left, top right, bottom right, each with its matching UV
    // corner.
    vertices.AddUIVertexQuad({UIVertex{{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}},
                              UIVertex{{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
                              UIVertex{{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}},
                              UIVertex{{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}}});
}

} // namespace Platform
