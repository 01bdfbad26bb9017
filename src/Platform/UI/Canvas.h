#pragma once

// The root of a user-interface tree, drawn as an overlay over the screen.
// Its rectangle is the screen divided by the scale factor, so children lay
// out in canvas units of the reference resolution (1080 × 2400 portrait by
// default): canvas units times ScaleFactor are screen pixels, with y up
// from the bottom-left corner. The renderer walks the active canvases in
// enable order and each one's graphics in hierarchy order. Adds a
// RectTransform to its object when it has none. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Platform {

class Graphic;

class Canvas : public Component {
public:
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 scales by width, 1 by height, between them a blend of both in
    // logarithmic space.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    glm::vec2 ScreenSize() const { return _screenSize; }
    // The player calls this when the window's pixel size changes: resizes
    // the root rectangle and queues every layout below it.
    void SetScreenSize(glm::vec2 pixels);
    float ScaleFactor() const { return _scaleFactor; }

    RectTransform& GetRectTransform() const;

    // Active, enabled graphics below this canvas (itself included) in draw
    // order: parents before children, siblings in order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // The enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases();
    // Runs every queued layout rebuild now.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    void ApplyScale();

    glm::vec2 _referenceResolution{1080.0f, 2400.0f};
    float _matchWidthOrHeight = 0;
    glm::vec2 _screenSize{1080.0f, 2400.0f};
    float _scaleFactor = 1;
};

} // namespace Platform
