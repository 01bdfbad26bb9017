/*
 * Builds a hidden panel with a toolbar out of scene objects and slides it in from one screen edge.
 * Create makes the objects once through Build; SetFrame, Load and Show then store state and push
 * it into them. Place turns the frame, edge and elapsed time into the panel's size and position,
 * and runs from SetFrame, from Show and from Update while the slide lasts. The toolbar's buttons
 * call back into the component, where Close asks the handler before it hides the panel.
 */
#include "WebView/EmbeddedWebView.h"

#include "Platform/Async/Time.h"
#include "Platform/Device/SystemBrowser.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <algorithm>

namespace Companion {

namespace {

// Canvas units, not screen pixels: Place divides only the panel's frame by the canvas scale.
constexpr float ToolbarHeight = 160;
constexpr float ButtonWidth = 300;

Platform::RectTransform& Stretch(Platform::GameObject& object) {
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

Platform::Text& Label(Platform::GameObject& parent, const char* name, std::string text, int size) {
    Platform::GameObject& object = parent.CreateChild(name);
    Stretch(object);
    auto& label = object.AddComponent<Platform::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(Platform::TextAnchor::MiddleCenter);
    return label;
}

// `right` is the gap between the toolbar's right edge and the button's, because anchors and pivot
// both sit on that side. The height follows the toolbar less 40, so 160 gives a button of 120.
Platform::Button& ToolbarButton(Platform::GameObject& toolbar, const char* name, const char* label,
                                float right) {
    Platform::GameObject& object = toolbar.CreateChild(name);
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({1, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({1, 0.5F});
    rect.SetSizeDelta({ButtonWidth, -40});
    rect.SetAnchoredPosition({-right, 0});
    object.AddComponent<Platform::Image>().SetColor(Platform::Color{0.25F, 0.45F, 0.9F, 1});
    auto& button = object.AddComponent<Platform::Button>();
    Label(object, "Label", label, 40).SetColor(Platform::Colors::White);
    return button;
}

} // namespace

EmbeddedWebView& EmbeddedWebView::Create() {
    Platform::SceneManager& scenes = Platform::SceneManager::Current();
    Platform::GameObject& root = scenes.DontDestroyOnLoadScene().CreateGameObject("WebView");
    root.AddComponent<Platform::Canvas>();
    auto& view = root.AddComponent<EmbeddedWebView>();
    view.Build();
    return view;
}

void EmbeddedWebView::Build() {
    Platform::GameObject& panel = GetGameObject().CreateChild("Panel");
    auto& panelRect = panel.AddComponent<Platform::RectTransform>();
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({0, 0});
    panelRect.SetPivot({0, 0});
    panel.AddComponent<Platform::Image>().SetColor(Platform::Colors::White);
    _panel = panelRect;

    Label(panel, "Page", "This page opens in your browser.", 44)
        .SetColor(Platform::Color{0.2F, 0.2F, 0.2F, 1});

    Platform::GameObject& toolbar = panel.CreateChild("Toolbar");
    auto& toolbarRect = toolbar.AddComponent<Platform::RectTransform>();
    toolbarRect.SetAnchorMin({0, 1});
    toolbarRect.SetAnchorMax({1, 1});
    toolbarRect.SetPivot({0.5F, 1});
    toolbarRect.SetSizeDelta({0, ToolbarHeight});
    toolbar.AddComponent<Platform::Image>().SetColor(Platform::Color{0.12F, 0.12F, 0.14F, 1});
    _toolbar = toolbar;
    _closeButton = ToolbarButton(toolbar, "Close", CloseLabel, 20);
    // 40 + 300 = 340 clears the close button, which covers 20 to 320 from the right, and leaves a
    // gap of 20 between the two.
    _openButton = ToolbarButton(toolbar, "OpenInBrowser", OpenInBrowserLabel, 40 + ButtonWidth);
    Platform::Text& address = Label(toolbar, "Address", "", 36);
    address.SetColor(Platform::Colors::White);
    address.SetAlignment(Platform::TextAnchor::MiddleLeft);
    auto& addressRect = *address.GetGameObject().GetComponent<Platform::RectTransform>();
    // Takes 2 * 300 + 100 = 700 units off the stretched width and shifts the text left, so a long
    // address keeps clear of both buttons.
    addressRect.SetSizeDelta({-(2 * ButtonWidth + 100), 0});
    addressRect.SetAnchoredPosition({-(ButtonWidth + 40), 0});
    _address = address;
    // The toolbar has its own switch: activating the panel in Show does not bring it up,
    // ShowToolbar does.
    toolbar.SetActive(false);

    _subscriptions.push_back(_closeButton->OnClick().Subscribe([this](const Platform::Unit&) { Close(); }));
    _subscriptions.push_back(
        _openButton->OnClick().Subscribe([this](const Platform::Unit&) { OpenInSystemBrowser(); }));
    panel.SetActive(false);
}

void EmbeddedWebView::SetFrame(Platform::Rect frame) {
    _frame = frame;
    Place();
}

void EmbeddedWebView::Load(std::string url) {
    _url = std::move(url);
    _address->SetText(_url);
}

// The first argument is ignored. A negative duration counts as 0, which makes IsAnimating false at
// once and lets Place put the panel straight at its final position. Calling it again restarts the
// slide.
void EmbeddedWebView::Show(bool, WebViewEdge edge, float duration) {
    _edge = edge;
    _duration = std::max(duration, 0.0F);
    _elapsed = 0;
    _showing = true;
    _panel->GetGameObject().SetActive(true);
    // Moves the panel to the start of the slide now; without this it would stay at its previous
    // position until the next Update.
    Place();
}

void EmbeddedWebView::ShowToolbar() {
    _toolbar->SetActive(true);
}

bool EmbeddedWebView::IsToolbarShowing() const {
    return _toolbar && _toolbar->ActiveSelf();
}

// The handler runs while _showing is still true, and a refusal changes nothing, so a later close
// asks again. Once the panel is hidden, further calls return before reaching the handler.
void EmbeddedWebView::Close() {
    if (!_showing) {
        return;
    }
    if (_shouldClose && !_shouldClose()) {
        return;
    }
    _showing = false;
    _panel->GetGameObject().SetActive(false);
}

bool EmbeddedWebView::OpenInSystemBrowser() const {
    return Platform::SystemBrowser::Open(_url);
}

void EmbeddedWebView::Update() {
    if (!_showing || !IsAnimating()) {
        return;
    }
    // Capping at the duration makes the last step land exactly: 0.39 plus a frame of 0.016 becomes
    // 0.4, so the remaining part is 0 and IsAnimating turns false.
    _elapsed = std::min(_elapsed + static_cast<float>(Platform::Time::UnscaledDeltaTime()), _duration);
    Place();
}

void EmbeddedWebView::Place() {
    auto* canvas = GetComponent<Platform::Canvas>();
    // The frame is in pixels but the panel in canvas units: 1080 pixels at a scale of 2 are 540
    // units. A missing canvas or a scale that is not positive counts as 1, which avoids dividing
    // by zero.
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0F;
    const glm::vec2 size{_frame.Width / scale, _frame.Height / scale};
    glm::vec2 position{_frame.X / scale, _frame.Y / scale};
    // The part of the slide still to go, from the whole frame down to 0.
    const float remaining = _duration > 0 ? 1.0F - _elapsed / _duration : 0.0F;
    // Offsets the panel by its own size towards the chosen edge. From the bottom with a height of
    // 2400, 0.1 s into 0.4 s leaves 0.75, so it sits 1800 below its final place.
    switch (_edge) {
    case WebViewEdge::Bottom:
        position.y -= size.y * remaining;
        break;
    case WebViewEdge::Top:
        position.y += size.y * remaining;
        break;
    case WebViewEdge::Left:
        position.x -= size.x * remaining;
        break;
    case WebViewEdge::Right:
        position.x += size.x * remaining;
        break;
    }
    _panel->SetSizeDelta(size);
    _panel->SetAnchoredPosition(position);
}

} // namespace Companion
