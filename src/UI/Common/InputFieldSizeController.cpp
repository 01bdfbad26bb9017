/*
 * Sizes the viewport from the content's preferred height. Text changes and the setters only raise
 * _isLayoutDirty, and Update does the measuring, so several changes within one frame cost one
 * resize. Start subscribes to the input and resizes once directly.
 */
#include "UI/Common/InputFieldSizeController.h"

#include "Platform/UI/LayoutUtility.h"

#include <algorithm>

namespace Companion {

void InputFieldSizeController::RefreshViewportSize() {
    Platform::RectTransform* viewport = _viewport.Get();
    const Platform::RectTransform* content = _content.Get();
    // The input field isn't needed here: without it the size still follows the setters and direct
    // calls.
    if (viewport == nullptr || content == nullptr) {
        return;
    }
    const float width = Platform::LayoutUtility::GetPreferredWidth(*content);
    // With the default margin of 5 and maximum of 300, a content height of 40 gives 50, and 400
    // gives 410, cut to 300 for the viewport while _lastContentSize keeps 410.
    const float height = Platform::LayoutUtility::GetPreferredHeight(*content) + 2 * _verticalMargin;
    viewport->SetSizeWithCurrentAnchors(Platform::RectAxis::Vertical,
                                        std::clamp(height, 0.0F, _maxViewportHeight));
    _lastContentSize = {width, height};
}

void InputFieldSizeController::SetMaxViewportSize(float width, float height) {
    _maxViewportWidth = width;
    _maxViewportHeight = height;
    _isLayoutDirty = true;
}

void InputFieldSizeController::SetMargins(float horizontal, float vertical) {
    _horizontalMargin = horizontal;
    _verticalMargin = vertical;
    _isLayoutDirty = true;
}

void InputFieldSizeController::Start() {
    if (const Platform::InputField* input = _inputField.Get()) {
        _textChanged =
            input->OnValueChanged().Subscribe([this](const std::string&) { _isLayoutDirty = true; });
    }
    RefreshViewportSize();
}

void InputFieldSizeController::Update() {
    if (_isLayoutDirty) {
        RefreshViewportSize();
        _isLayoutDirty = false;
    }
}

} // namespace Companion
