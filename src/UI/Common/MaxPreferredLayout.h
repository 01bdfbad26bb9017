#pragma once

// A layout element that reports what the other layout elements of a
// rectangle's object report (its own object's by default), with the
// preferred width and height optionally capped; with no other opinion it
// reports 0. Main thread only.

#include "Platform/Scene/Component.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/ILayoutElement.h"

#include <functional>

namespace Companion {

class MaxPreferredLayout : public Platform::Component, public Platform::ILayoutElement {
public:
    // Authoring.
    void SetMaxWidth(bool use, float maxWidth) {
        _useMaxWidth = use;
        _maxWidth = maxWidth;
    }
    void SetMaxHeight(bool use, float maxHeight) {
        _useMaxHeight = use;
        _maxHeight = maxHeight;
    }
    void SetLayoutPriority(int priority) { _layoutPriority = priority; }
    void SetRectTransform(Platform::RectTransform* rect) { _rectTransform = rect; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override;
    float PreferredWidth() const override;
    float FlexibleWidth() const override;
    float MinHeight() const override;
    float PreferredHeight() const override;
    float FlexibleHeight() const override;
    int LayoutPriority() const override { return _layoutPriority; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    float Resolve(const std::function<float(const Platform::ILayoutElement&)>& property) const;

    bool _useMaxWidth = false;
    float _maxWidth = 0;
    bool _useMaxHeight = false;
    float _maxHeight = 0;
    int _layoutPriority = 2;
    mutable Platform::Ref<Platform::RectTransform> _rectTransform;
};

} // namespace Companion
