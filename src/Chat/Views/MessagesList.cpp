/*
 * Fills recycled message items and tracks which of them are visible. For each item to refresh, the
 * list copies the message into the holder and publishes the holder; the handler, subscribed in
 * Initialize, passes the message to the item's view. Scrolling updates the stored indices and
 * announces a changed last item.
 */
#include "Chat/Views/MessagesListHandler.h"
#include "Chat/Views/MessagesListView.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"

namespace Companion {

ListDataHelper<MessageData>& MessagesListView::Data() {
    if (!_data) {
        _data = std::make_unique<ListDataHelper<MessageData>>(this, true, true);
    }
    return *_data;
}

std::unique_ptr<MessageViewsHolder> MessagesListView::CreateViewsHolder(int itemIndex) {
    auto holder = std::make_unique<MessageViewsHolder>();
    holder->Init(*ItemTemplate(), *Content(), itemIndex);
    return holder;
}

void MessagesListView::UpdateViewsHolder(MessageViewsHolder& holder) {
    // The data goes in before publishing because the subscriber reads TargetData; remeasuring
    // comes last because the item's height follows its new content.
    holder.TargetData = Data()[holder.ItemIndex];
    _viewUpdateRequested.OnNext(&holder);
    RequestItemRemeasure(holder);
}

void MessagesListView::OnScrollPositionChanged(double normalizedPosition) {
    Platform::RecyclingListViewsHolder* first = FirstVisibleHolder();
    const int firstIndex = first != nullptr ? first->ItemIndex : -1;
    if (normalizedPosition != 0 && firstIndex != FirstVisibleItemIndex) {
        FirstVisibleItemIndex = firstIndex;
    }
    // Stays 0 when nothing is visible, while -1 stands for a missing last holder.
    int lastIndex = 0;
    if (VisibleItemsCount() > 0) {
        Platform::RecyclingListViewsHolder* last = LastVisibleHolder();
        lastIndex = last != nullptr ? last->ItemIndex : -1;
    }
    // Only a change is announced: with 7 stored, a last item of 9 at position 0.4 stores and emits
    // 9, and the next call with 9 emits nothing. Position 0 changes neither index.
    if (normalizedPosition != 0 && lastIndex != LastVisibleItemIndex) {
        LastVisibleItemIndex = lastIndex;
        _lastVisibleItemUpdated.OnNext(lastIndex);
    }
}

void MessagesListView::ScrollTo(int itemIndex, float normalizedOffsetFromViewportStart,
                                float normalizedPositionOfItemPivotToUse) {
    RecyclingListView::ScrollTo(itemIndex, normalizedOffsetFromViewportStart,
                                normalizedPositionOfItemPivotToUse);
    // Unlike the scroll callback, this reports the index even if it equals the stored one.
    LastVisibleItemIndex = itemIndex;
    _lastVisibleItemUpdated.OnNext(itemIndex);
}

MessagesListHandler::MessagesListHandler(MessagesListView* view) : _view(view) {
    Platform::ThrowIfNull(view, "view");
}

void MessagesListHandler::Initialize() {
    if (MessagesListView* view = _view.Get()) {
        _disposable =
            view->ViewUpdateRequested().Subscribe([](MessageViewsHolder* holder) { UpdateHolder(*holder); });
    }
}

void MessagesListHandler::Dispose() {
    _disposable.Dispose();
}

void MessagesListHandler::UpdateHolder(MessageViewsHolder& holder) {
    if (GeneralMessageView* view = holder.View()) {
        view->CreateMessage(holder.TargetData, false);
    }
}

} // namespace Companion
