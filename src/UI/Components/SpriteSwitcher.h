#pragma once

// Shows the sprites of a list one after another on an image, in random or
// list order, each for a fixed or a random delay of scaled time, while
// enabled. Each enabling starts over (from the first sprite in list
// order); disabling or destroying it stops. With no sprites it does
// nothing. Main thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Image.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Companion {

class SpriteSwitcher : public Platform::Component {
public:
    // Authored values; changes apply from the next step of the loop.
    void SetImage(Platform::Ref<Platform::Image> image) { _image = std::move(image); }
    void SetRandomDelay(bool random) { _randomDelay = random; }
    // The two ends of the random delay in seconds, in either order.
    void SetDelayRange(glm::vec2 range) { _delayRange = range; }
    void SetFrameDelay(float seconds) { _frameDelay = seconds; }
    void SetRandomSprite(bool random) { _randomSprite = random; }
    void SetSprites(std::vector<std::shared_ptr<Platform::Sprite>> sprites) { _sprites = std::move(sprites); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Task<> SwitchAsync(Platform::CancellationToken cancellationToken);
    float NextDelay() const;
    void Stop();

    Platform::Ref<Platform::Image> _image;
    bool _randomDelay = true;
    glm::vec2 _delayRange{1, 0};
    float _frameDelay = 0.33333F;
    bool _randomSprite = true;
    std::vector<std::shared_ptr<Platform::Sprite>> _sprites;
    std::optional<Platform::CancellationTokenSource> _isActiveCancellationTokenSource;
};

} // namespace Companion
