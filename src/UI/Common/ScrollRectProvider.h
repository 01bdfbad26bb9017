#pragma once

// Holds the root scroll view; the scene scope builds it from its scene
// object and registers the instance. Main thread only.

#include "Platform/Scene/Ref.h"
#include "UI/Common/FastScrollRect.h"
#include "UI/Common/IScrollRectProvider.h"

namespace Companion {

class ScrollRectProvider final : public IScrollRectProvider {
public:
    // Throws ArgumentNullException "rootScrollRect" for a null or destroyed
    // scroll view.
    explicit ScrollRectProvider(Platform::Ref<FastScrollRect> rootScrollRect);

    FastScrollRect* ScrollRect() const override { return _scrollRect.Get(); }
    void SetScrollRect(Platform::Ref<FastScrollRect> scrollRect) override;

private:
    Platform::Ref<FastScrollRect> _scrollRect;
};

} // namespace Companion
