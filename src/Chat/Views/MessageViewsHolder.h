#pragma once

#include "Chat/MessageData.h"
#include "Chat/Views/GeneralMessageView.h"
#include "Platform/UI/RecyclingListView.h"

namespace Companion {

// The views of one message list item. Main thread only.
class MessageViewsHolder : public Platform::RecyclingListViewsHolder {
public:
    MessageData TargetData;
    GeneralMessageView* View() const { return _generalMessageView; }

protected:
    void CollectViews() override;

private:
    GeneralMessageView* _generalMessageView = nullptr;
};

} // namespace Companion
