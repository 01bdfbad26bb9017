#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

#include <fmt/format.h>

namespace Companion {

// A count badge at a tab's icon: shown only for a count above 0, with the
// count as "+N". Main thread only.
class DockNotifyButton final : public Platform::Component {
public:
    void Setup(Platform::GameObject* notifyBoxRoot, Platform::Text* notifyText, Platform::Button* button) {
        _notifyBoxRoot = notifyBoxRoot;
        _notifyText = notifyText;
        Button = button;
    }

    int NotifyCount() const { return _notifyCount; }
    void SetNotifyCount(int count) {
        if (Platform::GameObject* root = _notifyBoxRoot.Get()) {
            root->SetActive(count > 0);
        }
        _notifyCount = count;
        if (Platform::Text* text = _notifyText.Get()) {
            text->SetText(fmt::format("+{0}", count));
        }
    }

    Platform::Ref<Platform::Button> Button;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::GameObject> _notifyBoxRoot;
    Platform::Ref<Platform::Text> _notifyText;
    int _notifyCount = 0;
};

} // namespace Companion
