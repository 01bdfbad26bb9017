/*
 * Derives one scale factor from the screen and reference sizes and writes it into the canvas's
 * root rectangle. The setters store their value and call ApplyScale, which does nothing until
 * Awake has added the RectTransform; a new screen size also queues layouts and dirties graphics.
 * Enabled canvases sit in a per-thread list that OnEnable and OnDisable maintain.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasUpdateRegistry.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ILayoutController.h"
#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

std::vector<Canvas*>& Canvases() {
    thread_local std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // Written as negated comparisons so that NaN is rejected too.
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        throw ArgumentOutOfRangeException("resolution", "The reference resolution must be positive.");
    }
    _referenceResolution = resolution;
    ApplyScale();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    ApplyScale();
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
    if (!(pixels.x > 0) || !(pixels.y > 0)) {
        // A minimised window reports 0 × 0; keep the last layout instead of
        // dividing by zero.
        return;
    }
    _screenSize = pixels;
    ApplyScale();
    for (RectTransform* rect : GetGameObject().GetComponentsInChildren<RectTransform>()) {
        if (rect->GetComponent<ILayoutController>() != nullptr) {
            LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
    // Meshes sized in screen pixels (the one-pixel edges of rounded
    // shapes) follow the new scale.
    for (Graphic* graphic : GetGameObject().GetComponentsInChildren<Graphic>(true)) {
        graphic->SetVerticesDirty();
    }
}

RectTransform& Canvas::GetRectTransform() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        throw InvalidOperationException("The canvas on '" + GetGameObject().Name() + "' has not awoken yet.");
    }
    return *rect;
}

void Canvas::ApplyScale() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect == nullptr) {
        return;
    }
    // A 2160 × 2400 screen against 1080 × 2400 gives the logarithms 1 and 0: match 0 scales by 2,
    // match 1 by 1, and match 0.5 by 2^0.5, about 1.41.
    const float logWidth = std::log2(_screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(_screenSize.y / _referenceResolution.y);
    _scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The division here and the local scale below cancel out, so the rectangle covers exactly the
    // screen: at scale 2, 2160 pixels become 1080 units.
    rect->SetSizeDelta(_screenSize / _scaleFactor);
    rect->SetAnchoredPosition(_screenSize / 2.0f);
    rect->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> graphics = GetGameObject().GetComponentsInChildren<Graphic>();
    std::erase_if(graphics, [](const Graphic* graphic) { return !graphic->IsActiveAndEnabled(); });
    return graphics;
}

// A live reference: enabling or disabling a canvas while iterating over it invalidates the
// iterators.
const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Canvases();
}

void Canvas::ForceUpdateCanvases() {
    CanvasUpdateRegistry::PerformUpdate();
}

void Canvas::Awake() {
    // Must come first, since ApplyScale returns early without a RectTransform.
    GetGameObject().AddComponent<RectTransform>();
    ApplyScale();
}

void Canvas::OnEnable() {
    Canvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
}

} // namespace Platform
