#pragma once

// Shows the on or off sprite of the toggle on its own object. Main thread only.

#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"

#include <memory>

namespace Companion {

class IToggle;

class ToggleSprite : public Platform::Component {
public:
    // Authoring, before the object wakes.
    void SetGraphic(Platform::Image* image) { _graphic = image; }
    void SetIsOnSprite(std::shared_ptr<Platform::Sprite> sprite) { _isOnSprite = std::move(sprite); }
    void SetIsOffSprite(std::shared_ptr<Platform::Sprite> sprite) { _isOffSprite = std::move(sprite); }

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Ref<Platform::Image> _graphic;
    std::shared_ptr<Platform::Sprite> _isOnSprite;
    std::shared_ptr<Platform::Sprite> _isOffSprite;
    IToggle* _toggle = nullptr;
};

} // namespace Companion
