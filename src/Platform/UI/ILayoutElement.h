#pragma once

// A component that has size wishes for the layout system. A negative size
// means no opinion; among several elements on one object the highest
// layout priority wins (see LayoutUtility). The input passes run before the
// queries: horizontal first (children before parents), then vertical.
// Main thread only.

namespace Platform {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

} // namespace Platform
