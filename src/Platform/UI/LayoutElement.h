#pragma once

// Authored size wishes for its object (each −1 = no opinion) at priority 1,
// above what graphics report, and the switch that takes the object out of
// its parent group's layout. Changing a value queues the layout. Main
// thread only.

#include "Platform/Scene/Component.h"
#include "Platform/UI/ILayoutController.h"
#include "Platform/UI/ILayoutElement.h"

namespace Platform {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _layoutPriority; }
    bool IgnoreLayout() const override { return _ignoreLayout; }

    void SetMinWidth(float value) { Set(_minWidth, value); }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    void SetLayoutPriority(int priority);
    void SetIgnoreLayout(bool ignore);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    bool ReceivesFrameCalls() const override { return false; }

private:
    void Set(float& field, float value);
    void SetDirty();

    float _minWidth = -1;
    float _preferredWidth = -1;
    float _flexibleWidth = -1;
    float _minHeight = -1;
    float _preferredHeight = -1;
    float _flexibleHeight = -1;
    int _layoutPriority = 1;
    bool _ignoreLayout = false;
};

} // namespace Platform
