#pragma once

// Grows a text input's viewport in height with its text: the content's
// preferred height plus a margin above and below, between 0 and the
// maximum, on the frame after each text change (and once at start). The
// viewport's width is never changed. Main thread only.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/InputField.h"

#include <glm/vec2.hpp>

namespace Companion {

class InputFieldSizeController : public Platform::Component {
public:
    // Resizes now.
    void RefreshViewportSize();
    void SetMaxViewportSize(float width, float height);
    void SetMargins(float horizontal, float vertical);

    // The last measured preferred width and height with margins.
    glm::vec2 LastContentSize() const { return _lastContentSize; }

    // Authoring, before the component starts.
    void SetViewport(Platform::RectTransform* viewport) { _viewport = viewport; }
    void SetInputField(Platform::InputField* inputField) { _inputField = inputField; }
    void SetContent(Platform::RectTransform* content) { _content = content; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { _textChanged.Dispose(); }

private:
    float _maxViewportWidth = 500;
    float _maxViewportHeight = 300;
    Platform::Ref<Platform::RectTransform> _viewport;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Ref<Platform::RectTransform> _content;
    float _horizontalMargin = 10;
    float _verticalMargin = 5;
    glm::vec2 _lastContentSize{0.0F};
    bool _isLayoutDirty = true;
    // Ends with this component, so the input never calls into it once it is gone.
    Platform::Disposable _textChanged;
};

} // namespace Companion
