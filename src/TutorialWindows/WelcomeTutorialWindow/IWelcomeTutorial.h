#pragma once

#include "Platform/Media/MediaPlayer.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Ref.h"

namespace Companion {

// The welcome screen's model: one for the scene, so its state outlives a
// view. The window shows whatever the assigned media player holds; it never
// chooses or starts a video. Main thread only.
class IWelcomeTutorial {
public:
    virtual ~IWelcomeTutorial() = default;

    // One value per press of the continue button; replays the last press to
    // every new subscriber.
    virtual Platform::Observable<Platform::Unit> ContinueButtonPressed() const = 0;
    // The media player the screen shows; none until assigned.
    virtual Platform::ReadOnlyReactiveProperty<Platform::Ref<Platform::MediaPlayer>> MediaPlayer() const = 0;

    virtual void Continue() = 0;
    virtual void AssignVideo(Platform::Ref<Platform::MediaPlayer> mediaPlayer) = 0;
};

} // namespace Companion
