#pragma once

// Rebuilds the layout below a root rectangle: the input passes bottom-up
// (horizontal, then vertical after the horizontal placement), the
// controllers top-down. Main thread only.

namespace Platform {

class RectTransform;

class LayoutRebuilder {
public:
    // Queues the layout that `rect` takes part in for this frame's rebuild:
    // the topmost enclosing chain of layout groups, or `rect` itself when it
    // has a layout controller. Does nothing when neither applies or while a
    // rebuild is running.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the layout below `root` now, whatever is queued.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace Platform
