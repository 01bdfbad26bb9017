/*
 * Decides switch requests for the listed toggles and keeps the index in step. Switching one on
 * sends an off request to the others; while those run, a busy flag lets them through and holds
 * back index writes. Registrations recompute the index from the list.
 */
#include "UI/GeneralElements/SingleToggleGroup.h"

#include <algorithm>
#include <vector>

namespace Companion {

bool SingleToggleGroup::Register(IToggle& toggle) {
    const bool added = BaseToggleGroup<IToggle>::Register(toggle);
    if (added) {
        RecomputeIsOnIndex();
    }
    return added;
}

bool SingleToggleGroup::Unregister(IToggle& toggle) {
    const bool removed = BaseToggleGroup<IToggle>::Unregister(toggle);
    if (removed) {
        RecomputeIsOnIndex();
    }
    return removed;
}

void SingleToggleGroup::DeselectAll() {
    if (!_allowSwitchOff) {
        return;
    }
    MakeOtherTogglesIsOff(nullptr);
    SetIsOnIndex(-1);
}

void SingleToggleGroup::SetIsOnIndex(int index) {
    if (!_isOnBusy) {
        _isOnIndex.SetValue(index);
    }
}

// With toggles A, B, C and B on, a request for C turns B off with the index still at 1, then C on,
// and the index goes from 1 to 2 without passing -1.
void SingleToggleGroup::SetIsOnInternal(IToggle& toggle, bool isOn,
                                        const std::function<void(bool)>& callback) {
    if (isOn != toggle.IsOn().Value()) {
        if (isOn) {
            // The others turn off before this one turns on.
            MakeOtherTogglesIsOff(&toggle);
            callback(true);
            // Read after the handlers of both changes have run: they may
            // have re-listed toggles.
            SetIsOnIndex(PositionOf(toggle));
            return;
        }
        // An off that arrives while busy passes even when switching off is not allowed; otherwise
        // the toggle being replaced would stay on.
        if (_allowSwitchOff || _isOnBusy) {
            callback(true);
            SetIsOnIndex(-1);
            return;
        }
    }
    callback(false);
}

void SingleToggleGroup::MakeOtherTogglesIsOff(const IToggle* keep) {
    // The earlier value comes back, not false, so a nested run leaves the outer one busy.
    const bool wasBusy = _isOnBusy;
    _isOnBusy = true;
    struct Restore {
        bool& Busy;
        bool Value;
        ~Restore() { Busy = Value; }
    } restore{_isOnBusy, wasBusy};
    // A copy: switching a toggle off may enable, disable or re-group toggles.
    const std::vector<IToggle*> toggles = Toggles();
    for (IToggle* toggle : toggles) {
        if (toggle == nullptr || toggle == keep || !IsListed(*toggle)) {
            continue;
        }
        toggle->SetIsOn(false);
    }
}

// The first toggle that is on wins. If A leaves the list A, B, C with B on, the index goes from 1
// to 0.
void SingleToggleGroup::RecomputeIsOnIndex() {
    const std::vector<IToggle*>& toggles = Toggles();
    const auto on = std::find_if(toggles.begin(), toggles.end(), [](const IToggle* toggle) {
        return toggle != nullptr && toggle->IsOn().Value();
    });
    SetIsOnIndex(on == toggles.end() ? -1 : static_cast<int>(on - toggles.begin()));
}

int SingleToggleGroup::PositionOf(const IToggle& toggle) const {
    const std::vector<IToggle*>& toggles = Toggles();
    const auto found = std::find(toggles.begin(), toggles.end(), &toggle);
    return found == toggles.end() ? -1 : static_cast<int>(found - toggles.begin());
}

} // namespace Companion
