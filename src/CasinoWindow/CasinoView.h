#pragma once

#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "UI/Window/FadeWindowView.h"

namespace Companion {

// The casinos tab: the partner cards under a title. Main thread only.
class CasinoView : public FadeWindowView {
public:
    void SetContentRoot(Platform::RectTransform* contentRoot) { _contentRoot = contentRoot; }
    // The cards' parent.
    Platform::RectTransform* ContentRoot() const { return _contentRoot.Get(); }

private:
    Platform::Ref<Platform::RectTransform> _contentRoot;
};

} // namespace Companion
