#pragma once

// A component that holds an on/off value, optionally under a group that
// decides every change. It is listed by its group while it is enabled, so a
// disabled toggle neither changes through SetIsOn nor is switched off by
// the group. Main thread only.

#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "UI/GeneralElements/BaseToggleGroup.h"
#include "UI/GeneralElements/IToggle.h"

namespace Companion {

class BaseToggle : public Platform::Component, public IToggle {
public:
    Platform::ReadOnlyReactiveProperty<bool> IsOn() const override { return _isOn.AsReadOnly(); }
    // Without a group the value is taken at once; with one, the group decides.
    void SetIsOn(bool isOn) override;

    // Leaves the current group, then joins `toggleGroup` (null: none).
    void ConnectToGroup(BaseToggleGroup<>* toggleGroup);
    BaseToggleGroup<>* Group() const { return _group.Get(); }

    // Authoring, before the object wakes: the group and the initial value.
    void SetGroup(BaseToggleGroup<>* toggleGroup) { _group = toggleGroup; }
    void SetInitialIsOn(bool isOn) { _isOn.SetValue(isOn); }

protected:
    BaseToggle() = default;

    void Awake() final;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    bool ReceivesFrameCalls() const override { return false; }

    virtual void OnAwakeInternal() {}
    virtual void OnEnableInternal() {}
    virtual void OnDisableInternal() {}

private:
    Platform::Ref<BaseToggleGroup<>> _group;
    Platform::ReactiveProperty<bool> _isOn{false};
};

} // namespace Companion
