#pragma once

// A group that keeps at most one of its toggles on. Switching one on first
// switches the others off; switching the one that is on off is allowed only
// with AllowSwitchOff. IsOnIndex is the position in Toggles() of the toggle
// that is on (−1 for none) and follows registrations too, so a toggle that
// is disabled and enabled again (and so re-listed at the end) keeps it
// right. Handlers of the toggles' values may enable, disable or re-group
// toggles while the group is switching. Main thread only.

#include "Platform/Reactive/ReactiveProperty.h"
#include "UI/GeneralElements/BaseToggleGroup.h"

namespace Companion {

class SingleToggleGroup : public BaseToggleGroup<IToggle> {
public:
    Platform::ReadOnlyReactiveProperty<int> IsOnIndex() const { return _isOnIndex.AsReadOnly(); }

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool Register(IToggle& toggle) override;
    bool Unregister(IToggle& toggle) override;

    // Switches every toggle off; does nothing unless AllowSwitchOff.
    void DeselectAll();
    // Ignored while the group is switching toggles itself.
    void SetIsOnIndex(int index);
    void SetIsOnBusy(bool isBusy) { _isOnBusy = isBusy; }

protected:
    void SetIsOnInternal(IToggle& toggle, bool isOn, const std::function<void(bool)>& callback) override;
    void OnDestroy() override { _isOnIndex.Dispose(); }

private:
    // Switches every listed toggle but `keep` off.
    void MakeOtherTogglesIsOff(const IToggle* keep);
    void RecomputeIsOnIndex();
    int PositionOf(const IToggle& toggle) const;

    bool _allowSwitchOff = true;
    Platform::ReactiveProperty<int> _isOnIndex{-1};
    bool _isOnBusy = false;
};

} // namespace Companion
