/*
 * Holds an on/off value and routes its changes through a group when there is one. Enabling and
 * disabling add the toggle to the group's list and remove it, before the derived class's hook
 * runs.
 */
#include "UI/GeneralElements/BaseToggle.h"

namespace Companion {

void BaseToggle::SetIsOn(bool isOn) {
    BaseToggleGroup<>* group = _group.Get();
    if (group == nullptr) {
        _isOn.SetValue(isOn);
        return;
    }
    // The value changes only if the group calls back with true. The callback captures this toggle,
    // so it must run while the toggle lives.
    group->SetIsOn(*this, isOn, [this, isOn](bool accepted) {
        if (accepted) {
            _isOn.SetValue(isOn);
        }
    });
}

void BaseToggle::ConnectToGroup(BaseToggleGroup<>* toggleGroup) {
    if (BaseToggleGroup<>* previous = _group.Get(); previous != nullptr && previous != toggleGroup) {
        previous->Unregister(*this);
    }
    // Reconnecting to the same group keeps the toggle's place, since Register refuses one already
    // listed.
    _group = toggleGroup;
    // A disabled toggle joins the list when it is enabled.
    if (toggleGroup != nullptr && IsActiveAndEnabled()) {
        toggleGroup->Register(*this);
    }
}

void BaseToggle::Awake() {
    OnAwakeInternal();
}

void BaseToggle::OnEnable() {
    if (BaseToggleGroup<>* group = _group.Get()) {
        group->Register(*this);
    }
    OnEnableInternal();
}

void BaseToggle::OnDisable() {
    if (BaseToggleGroup<>* group = _group.Get()) {
        group->Unregister(*this);
    }
    OnDisableInternal();
}

void BaseToggle::OnDestroy() {
    _isOn.Dispose();
}

} // namespace Companion
