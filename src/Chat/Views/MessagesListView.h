#pragma once

#include "Chat/MessageData.h"
#include "Chat/Views/MessageViewsHolder.h"
#include "Common/RecyclingList/ListDataHelper.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/UI/RecyclingListView.h"

#include <memory>

namespace Companion {

// The chat's message list over the recycling list: one item template,
// items as tall as their bubble. Reports the first and last visible items
// as the user scrolls. Main thread only.
class MessagesListView : public Platform::RecyclingListAdapter<MessageViewsHolder> {
public:
    // The list's items; made on first use with this list as adapter,
    // freezing the end edge and keeping the velocity by default.
    ListDataHelper<MessageData>& Data();
    // A holder to fill (MessagesListHandler does).
    Platform::Observable<MessageViewsHolder*> ViewUpdateRequested() const { return _viewUpdateRequested; }
    Platform::Observable<int> LastVisibleItemUpdated() const { return _lastVisibleItemUpdated; }
    int FirstVisibleItemIndex = 0;
    int LastVisibleItemIndex = 0;

    // Scrolls, then reports `itemIndex` as the last visible item.
    void ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart = 0,
                  float normalizedPositionOfItemPivotToUse = 0) override;

protected:
    std::unique_ptr<MessageViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(MessageViewsHolder& holder) override;
    void OnScrollPositionChanged(double normalizedPosition) override;

private:
    Platform::Subject<MessageViewsHolder*> _viewUpdateRequested;
    Platform::Subject<int> _lastVisibleItemUpdated;
    std::unique_ptr<ListDataHelper<MessageData>> _data;
};

} // namespace Companion
