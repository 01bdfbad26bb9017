#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"

#include <string>
#include <vector>

namespace Companion {

// One description row of a bonus card: a caption on the left, its value on
// the right; some rows tint graphics with the partner's accent. Main thread
// only.
class BonusItemDescription : public Platform::Component {
public:
    void Setup(Platform::Text* leftText, Platform::Text* rightText,
               std::vector<Platform::Graphic*> graphicToColor);

    void SetLeftText(const std::string& value);
    void SetRightText(const std::string& value);
    // Every graphic of the row's accent set.
    void SetColor(Platform::Color color);
    std::string LeftText() const;
    std::string RightText() const;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::Text> _leftText;
    Platform::Ref<Platform::Text> _rightText;
    std::vector<Platform::Ref<Platform::Graphic>> _graphicToColor;
};

// The expand button: each click swaps its arrow and close icons. Main thread
// only.
class OpenButton : public Platform::Component {
public:
    void Setup(Platform::GameObject* arrowIcon, Platform::GameObject* closeIcon, Platform::Button* button);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::GameObject> _arrowIcon;
    Platform::Ref<Platform::GameObject> _closeIcon;
    Platform::Ref<Platform::Button> _button;
    Platform::Disposable _disposable;
};

} // namespace Companion
