/*
 * Runs the start of the application behind a loading screen. ExecuteAsync starts push messaging
 * and the permission request in the background, opens the screen, starts the chat stream and the
 * dock, and then loads partners and feed. A failed load is shown with a retry, and the loop
 * repeats until a round succeeds or is cancelled. Only then is the next state requested, while
 * ExitAsync swaps the loading screen for the dock window.
 */
#include "ApplicationUI/States/LoadingScreen/LoadingScreenState.h"

#include "ApplicationUI/States/BonusesWindowState.h"
#include "ApplicationUI/States/MainWindowState.h"

#include "Common/Extensions/TaskExtension.h"
#include "LoadingScreen/ILoadingScreen.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Reactive/FirstAsync.h"

#include <exception>
#include <vector>


namespace Companion {

namespace {

// Turns the feed's Task<bool> into a plain task, so that it fits in the same list as the partners
// load. The bool is dropped: a false result counts as success, and only an exception counts as
// failure.
Platform::Task<> DropResult(Platform::Task<bool> task) {
    co_await task;
}

} // namespace

LoadingScreenState::LoadingScreenState(std::shared_ptr<IApplicationUI> applicationUI,
                                       std::shared_ptr<IWindowService> windowService,
                                       std::shared_ptr<IPartnersService> partnersService,
                                       std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                       std::shared_ptr<IChatMessagesStream> chatMessagesStream,
                                       std::shared_ptr<IPushMessagingService> pushMessagingService,
                                       std::shared_ptr<IPermissionService> permissionService,
                                       std::shared_ptr<IVideoPlayer> videoPlayer, std::shared_ptr<IFeed> feed,
                                       std::shared_ptr<IDock> dock, std::shared_ptr<ILogger> logger)
    : _applicationUI(std::move(applicationUI)), _windowService(std::move(windowService)),
      _partnersService(std::move(partnersService)), _rootsRectProvider(std::move(rootsRectProvider)),
      _chatMessagesStream(std::move(chatMessagesStream)),
      _pushMessagingService(std::move(pushMessagingService)),
      _permissionService(std::move(permissionService)), _videoPlayer(std::move(videoPlayer)),
      _feed(std::move(feed)), _dock(std::move(dock)), _logger(std::move(logger)) {}

Platform::Task<> LoadingScreenState::ExecuteAsync(Payload payload,
                                                  Platform::CancellationToken cancellationToken) {
    // Neither task started here is awaited, so an unanswered permission request does not hold up
    // loading.
    HandleNotifications(cancellationToken);
    _videoPlayer->Stop();
    Platform::Task<std::shared_ptr<ILoadingScreen>> opening = _windowService->OpenAsync<ILoadingScreen>(
        _rootsRectProvider->TopWindowRoot(), false, cancellationToken);
    const std::shared_ptr<ILoadingScreen> loadingScreen = co_await opening;
    // The stream and the dock start only once the screen is open; if the opening throws, neither
    // is started.
    _chatMessagesStream->Start();
    _dock->Start();
    Platform::Task<> loading = LoadUntilDoneAsync(*loadingScreen, cancellationToken);
    // Returns only after a successful round, however many retries that takes. Cancellation throws
    // and skips the transition.
    co_await loading;
    RequestNextState(payload);
}

Platform::Task<> LoadingScreenState::ExitAsync(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->CloseAsync<ILoadingScreen>(cancellationToken), _logger,
        "Failed to close loading screen", this);
    // The dock window is opened on the way out, so it is not requested while loading is still
    // going on. Closing and opening both run on without being awaited.
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _windowService->OpenAsync<IDock>(_rootsRectProvider->DockRoot(), false, cancellationToken), _logger,
        "Failed to open dock screen", this);
    return Platform::Task<>::CompletedTask();
}

void LoadingScreenState::HandleNotifications(Platform::CancellationToken cancellationToken) {
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _pushMessagingService->Initialize(cancellationToken), _logger, "Failed to initialize push messaging",
        this);
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _permissionService->RequestNotificationPermission(), _logger,
        "Exception while requesting notification permission", this);
}

Platform::Task<> LoadingScreenState::LoadAsync(Platform::CancellationToken cancellationToken) {
    Platform::PooledObject<std::vector<Platform::Task<>>> loads =
        Platform::ListPool<Platform::Task<>>::GetPooled();
    // Partners are loaded only from the None state. In another state the list holds one task, the
    // feed, instead of two. The check is repeated on each retry.
    if (_partnersService->InitializingState() == EInitializingState::None) {
        loads->push_back(_partnersService->InitializeAsync(cancellationToken));
    }
    loads->push_back(DropResult(_feed->TryLoadMoreFeed(cancellationToken)));
    // Every load runs to its end before the first failure is raised.
    std::exception_ptr failure;
    for (Platform::Task<>& load : *loads) {
        try {
            co_await load;
        } catch (...) {
            // Keeps the first failure in list order. If partners fail with A and the feed with B,
            // A is raised and B is dropped.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Task<> LoadingScreenState::LoadUntilDoneAsync(ILoadingScreen& loadingScreen,
                                                        Platform::CancellationToken cancellationToken) {
    // Clears a failure that may still be shown from an earlier visit before the first round
    // starts.
    loadingScreen.SetLoadFailed(false);
    for (;;) {
        // C++ does not allow co_await inside a catch handler, so the exception is carried out to
        // the code below, which has to await the retry press. Declared inside the loop, it starts
        // out null in each round.
        std::exception_ptr failure;
        try {
            Platform::Task<> loading = LoadAsync(cancellationToken);
            co_await loading;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            co_return;
        }
        // Cancellation means the state is being left, not that loading failed. It is passed on
        // without an error in the log or a retry offer.
        if (Platform::Detail::IsCanceledException(failure)) {
            std::rethrow_exception(failure);
        }
        // An endless spinner would leave the user stuck: say so and let
        // them try again.
        _logger->Error("Failed to load partners or feed", failure, this);
        loadingScreen.SetLoadFailed(true);
        // Bound to the state's token, so leaving while the user has not pressed retry ends the
        // wait with an exception and breaks the loop.
        Platform::Task<Platform::Unit> retry =
            Platform::FirstAsync(loadingScreen.RetryPressed(), cancellationToken);
        co_await retry;
        _logger->Information("Retrying partners and feed loading", nullptr, this);
        // Takes the failure notice down before the next round. Two failed rounds and a good one
        // thus show the notice twice and end with it cleared.
        loadingScreen.SetLoadFailed(false);
    }
}

// Called after loading has succeeded, so both targets start with the load round complete. The
// payload alone decides between them: a bonus claim goes to the bonuses tab, anything else to the
// home window.
void LoadingScreenState::RequestNextState(const Payload& payload) {
    if (payload.IsClaimingBonus) {
        _applicationUI->RequestTransition<BonusesWindowState>();
    } else {
        _applicationUI->RequestTransition<MainWindowState>();
    }
}

} // namespace Companion
