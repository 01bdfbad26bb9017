#pragma once

// Something the canvas update rebuilds in the layout phases of a frame
// (see CanvasUpdateRegistry). Main thread only.

namespace Platform {

class RectTransform;

enum class CanvasUpdate { Prelayout, Layout, PostLayout };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;

    // Called once per phase of the update it was registered for.
    virtual void Rebuild(CanvasUpdate phase) = 0;
    // After every phase of the update has run for every element.
    virtual void LayoutComplete() {}
    // Its rectangle; deeper rectangles rebuild after shallower ones.
    virtual RectTransform& GetRectTransform() const = 0;
};

} // namespace Platform
