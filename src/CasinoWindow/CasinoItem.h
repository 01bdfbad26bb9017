#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RadialGradient.h"

#include <memory>
#include <string>
#include <vector>

namespace Companion {

// One partner casino card: its text logo on a glow of its accent colour
// and a play button. The accent graphics (the edge bar, the button's
// outline and label) take the accent with the glow. Main thread only.
class CasinoItem : public Platform::Component {
public:
    void Setup(Platform::RadialGradient* radial, Platform::Image* textLogoImage, Platform::Button* playButton,
               std::vector<Platform::Graphic*> accentGraphics = {});

    // The colour of the glow's first key; setting it keeps the other keys.
    Platform::Color AccentColor() const;
    void SetAccentColor(Platform::Color color);
    std::shared_ptr<Platform::Sprite> Logo() const;
    void SetLogo(std::shared_ptr<Platform::Sprite> sprite);
    const std::string& Url() const { return _url; }
    // Without an absolute http(s) address the play button is disabled.
    void SetUrl(std::string url);
    // The card's address at each click of its play button.
    Platform::Observable<std::string> PlayButtonPressed() const;

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::RadialGradient> _radial;
    Platform::Ref<Platform::Image> _textLogoImage;
    Platform::Ref<Platform::Button> _playButton;
    std::vector<Platform::Ref<Platform::Graphic>> _accentGraphics;
    std::string _url;
};

} // namespace Companion
