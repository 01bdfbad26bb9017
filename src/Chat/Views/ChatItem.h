#pragma once

#include "Platform/Graphics/Sprite.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Companion {

// One chat bubble: a text and an optional picture fitted into a preferred
// box, keeping its proportions. Set up by its builder. Main thread only.
class ChatItem : public Platform::Component {
public:
    void Setup(Platform::Text* message, Platform::Image* image,
               Platform::AspectRatioFitter* aspectRatioFitter, Platform::LayoutElement* imageLayoutElement,
               glm::vec2 preferredImageSizes);

    std::string Message() const;
    void SetMessage(std::string message);
    // Shows `sprite` scaled into the preferred box; none hides the picture.
    void SetSprite(std::shared_ptr<Platform::Sprite> sprite);

    Platform::Image* ImageView() const { return _image.Get(); }
    Platform::LayoutElement* ImageLayoutElement() const { return _imageLayoutElement.Get(); }

private:
    Platform::Ref<Platform::Text> _message;
    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::AspectRatioFitter> _aspectRatioFitter;
    Platform::Ref<Platform::LayoutElement> _imageLayoutElement;
    glm::vec2 _preferredImageSizes{0, 0};
};

} // namespace Companion
