/*
 * Offers two buttons and turns the one pressed first into the bonus choice handed to the loading
 * screen. ExecuteAsync opens the window, races the two button streams, stores that the tutorial is
 * passed and requests the transition. Both waits share a cancellation source kept in a field,
 * through which ExitAsync ends the wait that is still running.
 */
#include "ApplicationUI/States/Tutorial/VRRegistrationWaitingState.h"

#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"
#include "Common/Extensions/TaskExtension.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Reactive/FirstAsync.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/IVRRegistrationTutorial.h"
#include "Utils/SavePath.h"

#include <optional>

namespace Companion {

namespace {

// The first press, or the end of the stream.
Platform::Task<> PressOrEnd(Platform::Observable<Platform::Unit> pressed, Platform::CancellationToken token) {
    // The result is empty when the stream ends without a press. It is dropped here, so both racers
    // are plain tasks without a value.
    Platform::Task<std::optional<Platform::Unit>> first = Platform::FirstOrEndAsync(pressed, token);
    co_await first;
}

} // namespace

VRRegistrationWaitingState::VRRegistrationWaitingState(std::shared_ptr<IWindowService> windowService,
                                                       std::shared_ptr<IApplicationUI> applicationUI,
                                                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                                       std::shared_ptr<IPreferences> preferences,
                                                       std::shared_ptr<ILogger> logger)
    : _windowService(std::move(windowService)), _applicationUI(std::move(applicationUI)),
      _rootsRectProvider(std::move(rootsRectProvider)), _preferences(std::move(preferences)),
      _logger(std::move(logger)) {}

Platform::Task<> VRRegistrationWaitingState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Made anew for each entry. Its token is cancelled either by the incoming token or by
    // ExitAsync.
    _cancellationTokenSource =
        Platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken});
    const Platform::CancellationToken linked = _cancellationTokenSource->Token();
    // The opening gets the incoming token, not the linked one, so the cancel in ExitAsync reaches
    // only the button waits.
    Platform::Task<std::shared_ptr<IVRRegistrationTutorial>> opening =
        _windowService->OpenAsync<IVRRegistrationTutorial>(_rootsRectProvider->TopWindowRoot(), false,
                                                           cancellationToken);
    const std::shared_ptr<IVRRegistrationTutorial> tutorial = co_await opening;
    // The order of the two tasks matters, because the index of the winner is read below as the
    // bonus choice.
    Platform::Task<int> chosen =
        Platform::WhenAny(PressOrEnd(tutorial->ClaimBonusPressed(), linked),
                          PressOrEnd(tutorial->ContinueWithoutBonusPressed(), linked));
    const int first = co_await chosen;
    // A cancelled wait also ends the race: it must not count as a press.
    linked.ThrowIfCancellationRequested();
    // Passed whichever button it was, and whether or not the headset was
    // activated.
    PreferencesExtensions::SetBool(_preferences.get(), SavePath::TutorialPassedPath, true);
    // Claiming the bonus wins as index 0 and gives a payload of true; continuing without it wins
    // as index 1 and gives false. The passed flag has already been set by then.
    _applicationUI->RequestTransition<LoadingScreenState>(LoadingScreenState::Payload{first == 0});
}

Platform::Task<> VRRegistrationWaitingState::ExitAsync(Platform::CancellationToken cancellationToken) {
    // Empty when no execution has created a source since the last exit.
    if (_cancellationTokenSource) {
        // Lets the button that did not win stop listening.
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        // Leaves the field empty, so a further exit does not touch a disposed source.
        _cancellationTokenSource.reset();
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<IVRRegistrationTutorial>(cancellationToken), _logger,
        "Failed to close VR Registration Tutorial", this);
    return Platform::Task<>::CompletedTask();
}

} // namespace Companion
