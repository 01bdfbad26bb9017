#pragma once

#include "FAQWindow/FAQInfo.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "UI/Window/FadeWindowView.h"

#include <vector>

namespace Companion {

// One FAQ card of the list: its entry and its read button. Main thread only.
class FAQItem : public Platform::Component {
public:
    void Setup(Platform::Button* readButton, FAQInfo faqContent);
    // The card's entry at each click of its read button.
    Platform::Observable<FAQInfo> ReadButtonPressed() const;
    const FAQInfo& Content() const { return _faqContent; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    Platform::Ref<Platform::Button> _readButton;
    FAQInfo _faqContent;
};

// The FAQ list: its cards, a close button and a chat button.
class FAQView : public FadeWindowView {
public:
    void Setup(Platform::Button* closeButton, Platform::Button* openChatButton, std::vector<FAQItem*> items);

    Platform::Observable<Platform::Unit> ClosePressed() const { return (*_closeButton).OnClick(); }
    Platform::Observable<Platform::Unit> ChatButtonPressed() const { return (*_openChatButton).OnClick(); }
    const std::vector<Platform::Ref<FAQItem>>& Items() const { return _items; }

private:
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _openChatButton;
    std::vector<Platform::Ref<FAQItem>> _items;
};

// One entry's page: header, text and a back button.
class FAQContentView : public FadeWindowView {
public:
    void Setup(Platform::Button* backButton, Platform::Text* header, Platform::Text* content);

    Platform::Observable<Platform::Unit> BackButtonPressed() const { return (*_backButton).OnClick(); }
    void SetHeader(const std::string& value) { (*_header).SetText(value); }
    void SetContent(const std::string& value) { (*_content).SetText(value); }

private:
    Platform::Ref<Platform::Button> _backButton;
    Platform::Ref<Platform::Text> _content;
    Platform::Ref<Platform::Text> _header;
};

} // namespace Companion
