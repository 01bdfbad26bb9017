/*
 * Holds the bar's items with their shared colours and motion, and passes a transition for a
 * category on to the item that has it. Before Setup the list is empty, so each lookup gives null
 * and each transition completes at once.
 */
#include "Dock/DockView.h"

namespace Companion {

void DockView::Setup(Parts parts) {
    _dockItems = std::move(parts.DockItems);
    _initialItemColor = parts.InitialItemColor;
    _targetItemColor = parts.TargetItemColor;
    _dockItemMotionParameters = parts.DockItemMotionParameters;
    _notifyButton = parts.NotifyButton;
}

// Searches in bar order; for a category listed twice the first entry wins, and an entry with an
// empty reference gives null too.
DockItem* DockView::Item(EDockCategory dockCategory) const {
    for (const auto& [category, item] : _dockItems) {
        if (category == dockCategory) {
            return item.Get();
        }
    }
    return nullptr;
}

Platform::Task<> DockView::ActivateItemAsync(EDockCategory dockCategory, Platform::CancellationToken token) {
    DockItem* item = Item(dockCategory);
    if (item == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    return item->ActivateAsync(_initialItemColor, _targetItemColor, _dockItemMotionParameters,
                               std::move(token));
}

Platform::Task<> DockView::DeactivateItemAsync(EDockCategory dockCategory,
                                               Platform::CancellationToken token) {
    DockItem* item = Item(dockCategory);
    if (item == nullptr) {
        return Platform::Task<>::CompletedTask();
    }
    // The colours go in the same order as for activation; the item picks the one for its
    // direction.
    return item->DeactivateAsync(_initialItemColor, _targetItemColor, _dockItemMotionParameters,
                                 std::move(token));
}

} // namespace Companion
