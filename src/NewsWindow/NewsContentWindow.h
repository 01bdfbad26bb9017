#pragma once

#include "Chat/Views/LoadingAnimation.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "TextureProvider/ITextureProvider.h"
#include "UI/Window/FadeWindowView.h"
#include "Utils/Data/NewsContentData.h"

#include <memory>
#include <string>

namespace Companion {

// The news page: one item's picture, date, title and text under a back
// button; a spinner while it loads and a short message when it failed.
// Main thread only.
class NewsContentWindow : public FadeWindowView, public Platform::IInjectable {
public:
    static constexpr const char* DefaultDateFormat = "dd/MM/yy";

    // The scene values, set by the view's builder.
    struct Parts {
        Platform::GameObject* Content = nullptr;
        Companion::LoadingAnimation* LoadingAnimation = nullptr;
        Companion::LoadingAnimation* ImageLoadingAnimation = nullptr;
        Platform::GameObject* FailedView = nullptr;
        // Shown over the picture when it cannot be shown.
        Platform::GameObject* ImageMissing = nullptr;
        Platform::Text* DateText = nullptr;
        Platform::Text* Title = nullptr;
        Platform::Text* Description = nullptr;
        Platform::Image* Image = nullptr;
        Platform::Button* BackButton = nullptr;
        std::string DateFormat = DefaultDateFormat;
    };
    void Setup(const Parts& parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ITextureProvider> textureProvider);

    Platform::Observable<Platform::Unit> BackButtonPressed() const;
    // The content shows exactly when not loading, the spinner when loading.
    void SetIsLoading(bool value);
    // The failed message replaces the content.
    void SetIsFailed(bool value);
    void SetTitle(const std::string& value);
    void SetText(const std::string& value);
    void SetDate(Platform::DateTime value);

    // Fills the page. An item without a picture address shows the missing
    // picture look; an address that is not absolute or a failed load does
    // too, and fails the task.
    Platform::Task<> DataLoaded(NewsContentData data, Platform::CancellationToken token);

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override;
    Platform::Task<> HideInternalAsync(Platform::CancellationToken cancellationToken) override;

private:
    void ShowImageLoading(bool loading);

    Platform::Ref<Platform::GameObject> _content;
    Platform::Ref<Companion::LoadingAnimation> _loadingAnimation;
    Platform::Ref<Companion::LoadingAnimation> _imageLoadingAnimation;
    Platform::Ref<Platform::GameObject> _failedView;
    Platform::Ref<Platform::GameObject> _imageMissing;
    Platform::Ref<Platform::Text> _dateText;
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _description;
    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Button> _backButton;
    std::string _dateFormat = DefaultDateFormat;
    std::shared_ptr<ITextureProvider> _textureProvider;
    Platform::Color _initialImageColor = Platform::Colors::White;
    bool _isLoading = false;
    bool _isFailed = false;
};

} // namespace Companion
