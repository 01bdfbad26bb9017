#pragma once

// A layout element that reports another rectangle's current width and
// height as its minimum and preferred sizes (each switchable), so that an
// element follows the size of one that is not its child; it asks for a new
// layout whenever that size changes. Without a source it has no opinion.
// Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/ILayoutElement.h"

#include <glm/vec2.hpp>

namespace Companion {

class CloneRectTransformAsLayout : public Platform::Component, public Platform::ILayoutElement {
public:
    Platform::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    void SetRectTransform(Platform::RectTransform* rect);
    bool CloneAsMinWidth() const { return _cloneAsMinWidth; }
    void SetCloneAsMinWidth(bool value) { Set(_cloneAsMinWidth, value); }
    bool CloneAsPreferredWidth() const { return _cloneAsPreferredWidth; }
    void SetCloneAsPreferredWidth(bool value) { Set(_cloneAsPreferredWidth, value); }
    bool CloneAsMinHeight() const { return _cloneAsMinHeight; }
    void SetCloneAsMinHeight(bool value) { Set(_cloneAsMinHeight, value); }
    bool CloneAsPreferredHeight() const { return _cloneAsPreferredHeight; }
    void SetCloneAsPreferredHeight(bool value) { Set(_cloneAsPreferredHeight, value); }
    void SetLayoutPriority(int priority) { _layoutPriority = priority; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return Cloned(_cloneAsMinWidth, 0); }
    float PreferredWidth() const override { return Cloned(_cloneAsPreferredWidth, 0); }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return Cloned(_cloneAsMinHeight, 1); }
    float PreferredHeight() const override { return Cloned(_cloneAsPreferredHeight, 1); }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return _layoutPriority; }

protected:
    void Update() override;

private:
    float Cloned(bool enabled, int axis) const;
    void Set(bool& field, bool value);
    void SetDirty();

    Platform::Ref<Platform::RectTransform> _rectTransform;
    bool _cloneAsMinWidth = true;
    bool _cloneAsPreferredWidth = true;
    bool _cloneAsMinHeight = true;
    bool _cloneAsPreferredHeight = true;
    int _layoutPriority = 2;
    glm::vec2 _lastSize{0.0F};
};

} // namespace Companion
