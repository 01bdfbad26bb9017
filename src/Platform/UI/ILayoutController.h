#pragma once

// Components that set rectangles during the layout pass: horizontal first,
// then vertical, parents before children. A group places its children; a
// self controller sizes its own rectangle and runs before the other
// controllers of its object. An ignorer takes its object out of its
// parent group's layout. Main thread only.

namespace Platform {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};

class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace Platform
