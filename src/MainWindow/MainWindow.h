#pragma once

#include "Logger/ILogger.h"
#include "MainWindow/IMainWindow.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Server/Client.h"
#include "TextureProvider/ITextureProvider.h"

#include <memory>

namespace Companion {

// The home window's model (see IMainWindow). The partner's data comes from
// the sign-in answer; a logo that is missing or fails to load is left blank
// with a warning, and a sign-in without a partner still gives the name, so
// the greeting and the play group never depend on the pictures. Main
// thread only. Must be owned by a std::shared_ptr (the container does).
class MainWindow : public IMainWindow,
                   public Platform::IDisposable,
                   public std::enable_shared_from_this<MainWindow> {
public:
    using Inject = Platform::Dependencies<Client, ITextureProvider, ILogger>;

    MainWindow(std::shared_ptr<Client> client, std::shared_ptr<ITextureProvider> textureProvider,
               std::shared_ptr<ILogger> logger);

    Platform::Observable<Platform::Unit> OpenFAQObservable() const override { return _openFAQ; }
    Platform::Observable<EFeatureType> OpenFeatureObservable() const override { return _openFeatureSubject; }
    Platform::Observable<Platform::Unit> StartGreetingsAnimation() const override {
        return _startGreetingsAnimation;
    }
    Platform::ReadOnlyReactiveProperty<bool> IsPartnerEnable() const override {
        return _isPartnerEnable.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<Companion::PartnerData> PartnerData() const override {
        return _partnerData.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<std::string> Username() const override {
        return _username.AsReadOnly();
    }

    void OpenFeature(EFeatureType feature) override { _openFeatureSubject.OnNext(feature); }
    void OpenFAQ() override { _openFAQ.OnNext({}); }
    // When no view listens once the data is there (the home window closed
    // meanwhile), the play group is shown without a greeting, so no later
    // view finds it hidden.
    Platform::Task<> StartGreetingsZoneAnimations(Platform::CancellationToken token) override;
    void ChangePartnerVisibility(bool isVisible) override { _isPartnerEnable.SetValue(isVisible); }

    void Dispose() override;

private:
    Platform::Task<> LoadPartnerData(Platform::CancellationToken token);
    // The sprite of one logo; none (with a warning) for a missing or bad
    // address or a failed load. Cancellation passes through.
    Platform::Task<std::shared_ptr<Platform::Sprite>> LoadLogo(const std::optional<std::string>& url,
                                                               Platform::CancellationToken token);

    Platform::Subject<Platform::Unit> _openFAQ;
    Platform::Subject<Platform::Unit> _startGreetingsAnimation;
    Platform::Subject<EFeatureType> _openFeatureSubject;
    Platform::ReactiveProperty<bool> _isPartnerEnable{false};
    Platform::ReactiveProperty<Companion::PartnerData> _partnerData{MakeEmptyPartner()};
    Platform::ReactiveProperty<std::string> _username;
    std::shared_ptr<Client> _client;
    std::shared_ptr<ITextureProvider> _textureProvider;
    std::shared_ptr<ILogger> _logger;
    bool _wasPlayed = false;

    static Companion::PartnerData MakeEmptyPartner() {
        Companion::PartnerData empty;
        empty.AccentColor = Platform::Color{0, 0, 0, 0};
        return empty;
    }
};

} // namespace Companion
