/*
 * Receives three container references through its constructor and returns them through the
 * interface, with no logic between.
 */
#pragma once

// The scene's three window containers, handed over by the scene scope by
// name. Stored as given, unchecked. Main thread only.

#include "Platform/Container/Dependencies.h"
#include "Platform/Scene/Ref.h"
#include "UI/Common/IRootsRectProvider.h"

namespace Companion {

class RootsRectProvider final : public IRootsRectProvider {
public:
    using Inject =
        Platform::Dependencies<Platform::Named<Platform::Ref<Platform::RectTransform>, "topWindowRoot">,
                               Platform::Named<Platform::Ref<Platform::RectTransform>, "dockRoot">,
                               Platform::Named<Platform::Ref<Platform::RectTransform>, "overlayRoot">>;

    // The three parameters share one type, so swapped arguments would still compile; their order
    // matches the names listed in Inject, and the two must be changed together.
    RootsRectProvider(Platform::Ref<Platform::RectTransform> topWindowRoot,
                      Platform::Ref<Platform::RectTransform> dockRoot,
                      Platform::Ref<Platform::RectTransform> overlayRoot)
        : _topWindowRoot(std::move(topWindowRoot)), _dockRoot(std::move(dockRoot)),
          _overlayRoot(std::move(overlayRoot)) {}

    // A container destroyed after construction turns this into null, and the other two getters
    // behave alike, so callers should test the result at each use instead of keeping the pointer.
    Platform::RectTransform* TopWindowRoot() const override { return _topWindowRoot.Get(); }
    Platform::RectTransform* DockRoot() const override { return _dockRoot.Get(); }
    Platform::RectTransform* OverlayRoot() const override { return _overlayRoot.Get(); }

private:
    Platform::Ref<Platform::RectTransform> _topWindowRoot;
    Platform::Ref<Platform::RectTransform> _dockRoot;
    Platform::Ref<Platform::RectTransform> _overlayRoot;
};

} // namespace Companion
