#pragma once

#include "Common/Extensions/MotionParameters.h"
#include "Dock/DockItem.h"
#include "Dock/DockNotifyButton.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Scene/Ref.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/EDockCategory.h"

#include <utility>
#include <vector>

namespace Companion {

// The dock's tab bar: one item per category of the bar, in the order shown.
// Built by the "DockView" asset builder. Main thread only.
class DockView : public FadeWindowView {
public:
    using Items = std::vector<std::pair<EDockCategory, Platform::Ref<DockItem>>>;

    struct Parts {
        Items DockItems;
        // The icon's colour once selected, and once unselected.
        Platform::Color InitialItemColor;
        Platform::Color TargetItemColor;
        MotionParameters DockItemMotionParameters;
        // The chat tab's badge; none in a bar without one.
        DockNotifyButton* NotifyButton = nullptr;
    };
    void Setup(Parts parts);

    const Items& DockItems() const { return _dockItems; }
    // The item of `dockCategory`; null when the bar has none.
    DockItem* Item(EDockCategory dockCategory) const;
    DockNotifyButton* NotifyButton() const { return _notifyButton.Get(); }

    // Select or unselect the category's item with the view's colours and
    // motion; complete at once for a category the bar lacks.
    Platform::Task<> ActivateItemAsync(EDockCategory dockCategory, Platform::CancellationToken token);
    Platform::Task<> DeactivateItemAsync(EDockCategory dockCategory, Platform::CancellationToken token);

private:
    Items _dockItems;
    Platform::Color _initialItemColor;
    Platform::Color _targetItemColor;
    MotionParameters _dockItemMotionParameters;
    Platform::Ref<DockNotifyButton> _notifyButton;
};

} // namespace Companion
