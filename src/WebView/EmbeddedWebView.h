#pragma once

// The embedded web view of the Linux player: a full-screen panel of its own
// canvas with a toolbar that shows the page's address, a button that opens
// the page in the system browser and a close button. The player renders no
// web content itself, so the panel tells the user the page opens in the
// browser. Closing (the close button or the back action) asks the
// should-close handler; a yes hides the panel. Main thread only.

#include "Platform/Reactive/Disposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Rect.h"
#include "Platform/Scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace Platform

namespace Companion {

enum class WebViewEdge { Top, Bottom, Left, Right };

class EmbeddedWebView : public Platform::Component {
public:
    static constexpr const char* OpenInBrowserLabel = "Open in browser";
    static constexpr const char* CloseLabel = "Close";

    // Makes the panel on a new root object named "WebView" in the
    // don't-destroy-on-load scene of the current scene manager, hidden.
    // Destroying that object removes the view.
    static EmbeddedWebView& Create();

    // Answers whether the view may close; empty means yes.
    void SetShouldClose(std::function<bool()> handler) { _shouldClose = std::move(handler); }
    // The panel's frame in screen pixels, origin at the bottom-left corner.
    void SetFrame(Platform::Rect frame);
    // Shows `url` in the toolbar's address and keeps it for the browser.
    void Load(std::string url);
    const std::string& Url() const { return _url; }

    // Shows the panel, sliding in from `edge` over `duration` seconds of
    // unscaled time (at once for 0); fading is not offered.
    void Show(bool fade, WebViewEdge edge, float duration);
    void ShowToolbar();
    bool IsShowing() const { return _showing; }
    bool IsToolbarShowing() const;
    // True while the slide is under way.
    bool IsAnimating() const { return _elapsed < _duration; }

    // The user's close (toolbar button, back action): hides the panel when
    // the should-close handler agrees.
    void Close();
    // Opens the page in the system browser; false when it cannot be.
    bool OpenInSystemBrowser() const;

    Platform::Button& CloseButton() const { return *_closeButton; }
    Platform::Button& OpenInBrowserButton() const { return *_openButton; }
    Platform::RectTransform& Panel() const { return *_panel; }
    const Platform::Text& AddressText() const { return *_address; }

protected:
    void Update() override;

private:
    void Build();
    void Place();

    std::function<bool()> _shouldClose;
    std::string _url;
    Platform::Rect _frame{0, 0, 0, 0};
    WebViewEdge _edge = WebViewEdge::Bottom;
    float _duration = 0;
    float _elapsed = 0;
    bool _showing = false;
    Platform::Ref<Platform::RectTransform> _panel;
    Platform::Ref<Platform::GameObject> _toolbar;
    Platform::Ref<Platform::Text> _address;
    Platform::Ref<Platform::Button> _closeButton;
    Platform::Ref<Platform::Button> _openButton;
    std::vector<Platform::Disposable> _subscriptions;
};

} // namespace Companion
