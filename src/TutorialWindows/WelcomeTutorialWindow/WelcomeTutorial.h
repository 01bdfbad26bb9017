/*
 * Holds the welcome screen's state in two reactive members: the press recorded by Continue and the
 * player set by AssignVideo. Presenters read both through the interface's observable types, so
 * writing goes through those two methods.
 */
#pragma once

#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/ReplaySubject.h"
#include "TutorialWindows/WelcomeTutorialWindow/IWelcomeTutorial.h"

namespace Companion {

// The welcome screen's model (see IWelcomeTutorial). Main thread only.
class WelcomeTutorial final : public IWelcomeTutorial, public Platform::IDisposable {
public:
    WelcomeTutorial() = default;
    ~WelcomeTutorial() override { Dispose(); }
    WelcomeTutorial(const WelcomeTutorial&) = delete;
    WelcomeTutorial& operator=(const WelcomeTutorial&) = delete;

    Platform::Observable<Platform::Unit> ContinueButtonPressed() const override { return _continue; }
    Platform::ReadOnlyReactiveProperty<Platform::Ref<Platform::MediaPlayer>> MediaPlayer() const override {
        return _mediaPlayer.AsReadOnly();
    }

    void Continue() override { _continue.OnNext(); }
    void AssignVideo(Platform::Ref<Platform::MediaPlayer> mediaPlayer) override {
        _mediaPlayer.SetValue(std::move(mediaPlayer));
    }

    // Ends the stream and the property.
    void Dispose() override {
        // Runs again from the destructor after an owner's explicit call, so both members have to
        // accept being disposed twice.
        _continue.Dispose();
        _mediaPlayer.Dispose();
    }

private:
    // Buffers one press: someone who subscribes after it still receives it, while earlier presses
    // are dropped.
    Platform::ReplaySubject<Platform::Unit> _continue{1};
    Platform::ReactiveProperty<Platform::Ref<Platform::MediaPlayer>> _mediaPlayer;
};

} // namespace Companion
