#pragma once

#include "FeedWindow/LoadingPulse.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Container/IInjectable.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/AspectRatioFitter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Server/FeedSchema.h"
#include "TextureProvider/ITextureProvider.h"
#include "Utils/EFeedItemType.h"

#include <memory>
#include <string>

namespace Companion {

// One feed card: picture, date, title and description of a feed item. It
// takes presses only while active and once it knows its item's identifier,
// so a card whose date could not be read ignores them. Main thread only.
class FeedItem : public Platform::Component, public Platform::IInjectable {
public:
    static constexpr const char* DefaultDateFormat = "dd/MM/yy";

    struct Parts {
        Platform::Image* Image = nullptr;
        LoadingPulse* LoadingAnimation = nullptr;
        // Shown instead of the picture when it cannot be loaded.
        Platform::Component* FailedPicture = nullptr;
        Platform::Text* DateText = nullptr;
        Platform::Text* HeaderText = nullptr;
        Platform::Text* ContentText = nullptr;
        Platform::AspectRatioFitter* AspectRatioFitter = nullptr;
        Platform::Button* SelfButton = nullptr;
        int HeaderMaxLines = 2;
        int ContentMaxLines = 3;
    };
    void Setup(Parts parts);

    void Inject(Platform::IObjectResolver& resolver) override;
    void Construct(std::shared_ptr<ITextureProvider> textureProvider, std::shared_ptr<ILogger> logger);

    // The identifier of each press.
    Platform::Observable<int> OpenItemContent() const { return _onFeedButtonPressed; }
    EFeedItemType Type() const { return _type; }
    void SetType(EFeedItemType type) { _type = type; }
    void SetData(FeedSchema schema) { _schema = std::move(schema); }
    void SetDateFormat(std::string format) { _dateFormat = std::move(format); }
    // True once the item's identifier is known.
    bool IsIdentified() const { return _identified; }

    // Fills the card: the date (FormatException for one that cannot be
    // read), the kind, the texts and the picture (a failed picture shows the
    // failed look and fails the task).
    Platform::Task<> InitializeAsync(Platform::CancellationToken token);
    void SetImage(std::shared_ptr<Platform::Sprite> sprite);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopLoading();

    Platform::Ref<Platform::Image> _image;
    Platform::Ref<LoadingPulse> _loadingAnimation;
    Platform::Ref<Platform::Component> _failedPicture;
    Platform::Ref<Platform::Text> _dateText;
    std::string _dateFormat = DefaultDateFormat;
    Platform::Ref<Platform::Text> _headerText;
    Platform::Ref<Platform::Text> _contentText;
    Platform::Ref<Platform::AspectRatioFitter> _aspectRatioFitter;
    Platform::Ref<Platform::Button> _selfButton;
    int _headerMaxLines = 2;
    int _contentMaxLines = 3;
    Platform::Subject<int> _onFeedButtonPressed;
    Platform::Disposable _disposable;
    FeedSchema _schema;
    std::shared_ptr<ITextureProvider> _textureProvider;
    std::shared_ptr<ILogger> _logger;
    int _id = 0;
    bool _identified = false;
    EFeedItemType _type = EFeedItemType::None;
};

} // namespace Companion
