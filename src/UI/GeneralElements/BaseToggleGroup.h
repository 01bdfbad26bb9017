#pragma once

// Toggle groups as components. BaseToggleGroup<> is what a toggle connects
// to; BaseToggleGroup<TToggle> keeps the registered toggles of one type in
// registration order and hands the decisions about its own toggles to
// SetIsOnInternal. Toggles register while they are enabled, so the list
// holds enabled toggles only. Main thread only.

#include "Platform/Scene/Component.h"
#include "UI/GeneralElements/IToggle.h"
#include "UI/GeneralElements/IToggleGroup.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Companion {

template <class TToggle = void> class BaseToggleGroup;

template <> class BaseToggleGroup<void> : public Platform::Component, public IToggleGroup {
protected:
    BaseToggleGroup() = default;
    bool ReceivesFrameCalls() const override { return false; }
};

template <class TToggle> class BaseToggleGroup : public BaseToggleGroup<> {
public:
    const std::vector<TToggle*>& Toggles() const { return _toggles; }

    // Toggles of another type are not taken (false).
    bool Register(IToggle& toggle) override {
        auto* typed = dynamic_cast<TToggle*>(&toggle);
        if (typed == nullptr || IsListed(*typed)) {
            return false;
        }
        _toggles.push_back(typed);
        return true;
    }

    bool Unregister(IToggle& toggle) override {
        auto* typed = dynamic_cast<TToggle*>(&toggle);
        const auto found = std::find(_toggles.begin(), _toggles.end(), typed);
        if (typed == nullptr || found == _toggles.end()) {
            return false;
        }
        _toggles.erase(found);
        return true;
    }

    void SetIsOn(IToggle& toggle, bool isOn, const std::function<void(bool)>& callback) override {
        auto* typed = dynamic_cast<TToggle*>(&toggle);
        if (typed != nullptr && IsListed(*typed)) {
            SetIsOnInternal(*typed, isOn, callback);
        }
    }

    bool IsListed(const TToggle& toggle) const {
        return std::find(_toggles.begin(), _toggles.end(), &toggle) != _toggles.end();
    }

protected:
    virtual void SetIsOnInternal(TToggle& toggle, bool isOn, const std::function<void(bool)>& callback) = 0;

private:
    std::vector<TToggle*> _toggles;
};

} // namespace Companion
