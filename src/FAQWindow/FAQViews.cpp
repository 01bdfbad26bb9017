/*
 * Binds the FAQ widgets to the buttons, texts and cards built for them, holding scene references
 * rather than ownership. Setup has to run before the streams and text setters, since those
 * dereference what it stores.
 */
#include "FAQWindow/FAQViews.h"

namespace Companion {

void FAQItem::Setup(Platform::Button* readButton, FAQInfo faqContent) {
    _readButton = Platform::Ref<Platform::Button>(readButton);
    _faqContent = std::move(faqContent);
}

Platform::Observable<FAQInfo> FAQItem::ReadButtonPressed() const {
    // The entry is copied into the stream at this call, so a stream already handed out keeps
    // emitting the old entry after another Setup.
    return (*_readButton).OnClick().Select([content = _faqContent](Platform::Unit) { return content; });
}

void FAQView::Setup(Platform::Button* closeButton, Platform::Button* openChatButton,
                    std::vector<FAQItem*> items) {
    _closeButton = Platform::Ref<Platform::Button>(closeButton);
    _openChatButton = Platform::Ref<Platform::Button>(openChatButton);
    _items.clear();
    for (FAQItem* item : items) {
        _items.emplace_back(item);
    }
}

void FAQContentView::Setup(Platform::Button* backButton, Platform::Text* header, Platform::Text* content) {
    _backButton = Platform::Ref<Platform::Button>(backButton);
    _header = Platform::Ref<Platform::Text>(header);
    _content = Platform::Ref<Platform::Text>(content);
}

} // namespace Companion
