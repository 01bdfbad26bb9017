#pragma once

// The base of everything the canvas draws. A graphic builds its mesh in its
// rectangle's local space (OnPopulateMesh), lets every enabled mesh
// modifier on its object rewrite it in component order, and keeps the
// result until something marks its vertices dirty or its rectangle
// changes. The renderer asks GetModifiedMesh every frame, multiplies the
// vertex alpha by InheritedAlpha and clips to ClipRect. Adds a
// RectTransform to its object when it has none. Main thread only.

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Material.h"
#include "Platform/Graphics/Mesh.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Graphics/VertexHelper.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/RectTransform.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>

namespace Platform {

class Canvas;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);

    // The material set on this graphic; null means the plain draw of its
    // texture and vertex colours.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);
    // What the renderer uses; writes to it show on the next frame.
    Material* MaterialForRendering() const { return _material.get(); }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The texture the mesh's UVs refer to; none draws vertex colours only.
    virtual TextureHandle MainTexture() const { return {}; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas on this object or above, null outside a canvas.
    Canvas* GetCanvas() const;

    void SetAllDirty();
    // The mesh is rebuilt on the next GetModifiedMesh.
    void SetVerticesDirty() { _verticesDirty = true; }
    // Queues the layout this graphic takes part in (see LayoutRebuilder).
    void SetLayoutDirty();
    void SetMaterialDirty() { ++_materialVersion; }
    bool IsVerticesDirty() const { return _verticesDirty; }
    std::uint64_t MaterialVersion() const { return _materialVersion; }

    // The mesh with modifiers applied, rebuilt when dirty or when the
    // rectangle changed since the last build. Positions are local to the
    // rectangle; the reference stays valid until the next call.
    const Mesh& GetModifiedMesh();

    // The product of the canvas-group alphas above (and on) this object.
    float InheritedAlpha() const;
    // The intersection of the enabled masks' rectangles on this object and
    // above, in world (= screen) space; empty when nothing clips.
    std::optional<Rect> ClipRect() const;
    // False when a mask on this object hides its own graphic.
    bool ShouldRender() const;

    // True when `screenPoint` (overlay canvas: screen = world) hits this
    // graphic as a raycast target: active, inside its rectangle and every
    // clipping mask, with raycasts not blocked by a canvas group and
    // accepted by IsRaycastLocationValid.
    bool Raycast(glm::vec2 screenPoint) const;

protected:
    Graphic() = default;

    // Fills `vertices` for the current rectangle; the default is one quad
    // over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vertices);
    virtual bool IsRaycastLocationValid(glm::vec2 localPoint) const;

    // Adds a RectTransform when the object has none; overrides call this.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

    // A quad over `rect` with `uv` spanning the texture rectangle.
    static void AddQuad(VertexHelper& vertices, const Rect& rect, const Rect& uv, Color32 color);

private:
    Color _color = Colors::White;
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
    bool _verticesDirty = true;
    std::uint64_t _materialVersion = 0;
    Rect _meshRect;
    VertexHelper _vertexHelper;
    Mesh _mesh;
};

} // namespace Platform
