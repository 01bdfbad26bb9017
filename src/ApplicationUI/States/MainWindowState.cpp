/*
 * Runs one visit to the home tab as a race between dock taps, the home window's buttons and a feed
 * card. ExecuteAsync turns the first two into one Choice and acts on the winner, while TryOpenFeed
 * waits for the card beside it and asks for its own transition. These waits share the token of
 * _categoryAwaitTokenSource, so whichever path wins calls EndVisit to stop the others. Work that
 * must outlive the visit, such as closing the dock or the windows, takes the state's token
 * instead.
 */
#include "ApplicationUI/States/MainWindowState.h"

#include "ApplicationUI/States/FAQWindowState.h"
#include "ApplicationUI/States/FeatureState.h"
#include "ApplicationUI/States/HandleCategoryState.h"
#include "ApplicationUI/States/NewsWindowState.h"
#include "ApplicationUI/States/TabSupport.h"
#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Reactive/FirstAsync.h"

namespace Companion {

// One type for the different ways out, so that their waits can be raced together. What tells which
// other field counts: Category for a dock tap, Feature for a feature button, neither for the FAQ.
struct MainWindowState::Choice {
    enum class Kind { Category, FAQ, Feature } What = Kind::Category;
    EDockCategory Category = EDockCategory::None;
    EFeatureType Feature = EFeatureType::None;
};

MainWindowState::MainWindowState(std::shared_ptr<IRootsRectProvider> rootsRectProvider,
                                 std::shared_ptr<IWindowService> windowService,
                                 std::shared_ptr<IApplicationUI> applicationUI,
                                 std::shared_ptr<ILogger> logger, std::shared_ptr<IDock> dock,
                                 std::shared_ptr<IMainWindow> mainWindow, std::shared_ptr<IFeed> feedWindow)
    : _rootsRectProvider(std::move(rootsRectProvider)), _windowService(std::move(windowService)),
      _applicationUI(applicationUI), _logger(std::move(logger)), _dock(std::move(dock)),
      _mainWindow(std::move(mainWindow)), _feedWindow(std::move(feedWindow)) {}

// TryOpenFeed is not awaited and uses members after its wait, so a wait still pending is cancelled
// before they are destroyed.
MainWindowState::~MainWindowState() {
    EndVisit();
}

// The member is emptied before Cancel: a wait that resumes inside it and calls EndVisit again
// finds nothing to do. For the same reason, calling this with no visit running is harmless.
void MainWindowState::EndVisit() {
    if (_categoryAwaitTokenSource) {
        Platform::CancellationTokenSource source = *_categoryAwaitTokenSource;
        _categoryAwaitTokenSource.reset();
        source.Cancel();
        source.Dispose();
    }
}

Platform::Task<> MainWindowState::ExecuteAsync(Platform::CancellationToken stateToken) {
    EndVisit();
    // Linked, so the visit's waits end either with the state or earlier through EndVisit, which
    // leaves the state's own token uncancelled.
    _categoryAwaitTokenSource = Platform::CancellationTokenSource::CreateLinkedTokenSource({stateToken});
    const Platform::CancellationToken visitToken = _categoryAwaitTokenSource->Token();

    // The dock is set to Home before its taps are listened to, and the filter below drops Home as
    // well, so selecting the current tab does not end the visit.
    _dock->ChangeItem(EDockCategory::Home);
    TabSupport::OpenDockIfClosed(*_windowService, *_rootsRectProvider, _logger, this, stateToken);
    // Taps on the dock while the windows open are kept.
    Platform::Task<Choice> category =
        Platform::FirstAsync(_dock->NextWindow()
                                 .Where([](EDockCategory value) { return value != EDockCategory::Home; })
                                 .Select([](EDockCategory value) {
                                     return Choice{Choice::Kind::Category, value};
                                 }),
                             visitToken);

    // A window left open by an earlier visit is reused through the pointer already held; only a
    // fresh opening replaces that pointer. The feed below follows the same rule.
    if (!_windowService->IsOpen<IMainWindow>()) {
        Platform::Task<std::shared_ptr<IMainWindow>> opening =
            _windowService->OpenAsync<IMainWindow>(_rootsRectProvider->TopWindowRoot(), false, visitToken);
        _mainWindow = co_await opening;
    }
    TaskExtension::ForgetIgnoreOperationCancelledException(
        _mainWindow->StartGreetingsZoneAnimations(visitToken), _logger,
        "Failed to start greetings zone animations", this);
    if (!_windowService->IsOpen<IFeed>()) {
        Platform::Task<std::shared_ptr<IFeed>> opening = _windowService->OpenAsync<IFeed>(visitToken);
        _feedWindow = co_await opening;
    }
    // Started only now because it listens on _feedWindow, which the opening above may have
    // replaced. It gets both tokens: one for its wait, the other for closing the dock afterwards.
    TaskExtension::ForgetIgnoreOperationCancelledException(TryOpenFeed(visitToken, stateToken), _logger,
                                                           "Failed to open feed", this);

    Platform::Task<Choice> window = Platform::FirstAsync(
        Platform::Merge<Choice>({_mainWindow->OpenFAQObservable().Select(
                                     [](Platform::Unit) { return Choice{Choice::Kind::FAQ}; }),
                                 _mainWindow->OpenFeatureObservable().Select([](EFeatureType feature) {
                                     return Choice{Choice::Kind::Feature, EDockCategory::None, feature};
                                 })}),
        visitToken);
    // The index in the pair is not needed, since the Choice itself says which way out was taken.
    Platform::Task<std::pair<int, Choice>> first = Platform::WhenAny(std::vector{category, window});
    const Choice choice = (co_await first).second;

    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock();
    // Nothing of this visit goes on: a later visit starts its own waits.
    EndVisit();
    // A dock tap closes both windows and leaves the dock open: Choice{Category, X} ends in
    // HandleCategoryState with X. The FAQ and feature cases do the reverse, closing the dock and
    // keeping the windows. The state's token is used here because EndVisit has just cancelled the
    // visit's.
    switch (choice.What) {
    case Choice::Kind::Category:
        CloseWindows(stateToken);
        if (applicationUI) {
            applicationUI->RequestTransition<HandleCategoryState>(
                HandleCategoryState::Payload{choice.Category});
        }
        break;
    case Choice::Kind::FAQ:
        TabSupport::CloseDock(*_windowService, _logger, this, stateToken);
        if (applicationUI) {
            applicationUI->RequestTransition<FAQWindowState>();
        }
        break;
    case Choice::Kind::Feature:
        TabSupport::CloseDock(*_windowService, _logger, this, stateToken);
        if (applicationUI) {
            applicationUI->RequestTransition<FeatureState>(FeatureState::Payload{choice.Feature});
        }
        break;
    }
}

Platform::Task<> MainWindowState::TryOpenFeed(Platform::CancellationToken visitToken,
                                              Platform::CancellationToken stateToken) {
    Platform::Task<int> pressed = Platform::FirstAsync(_feedWindow->OpenFeedContentObservable(), visitToken);
    // ExecuteAsync is still waiting on its own race at this point. Ending the visit right after
    // the press cancels that race, so a later tap cannot ask for a second transition.
    const int newsId = co_await pressed;
    EndVisit();
    // The visit's token is cancelled by now; the dock closes all the same.
    TabSupport::CloseDock(*_windowService, _logger, this, stateToken);
    if (const std::shared_ptr<IApplicationUI> applicationUI = _applicationUI.lock()) {
        applicationUI->RequestTransition<NewsWindowState>(NewsWindowState::Payload{newsId});
    }
}

// Starts both closings without waiting for them. Each window is checked by itself, so one that is
// already closed does not keep the other open.
void MainWindowState::CloseWindows(Platform::CancellationToken cancellationToken) {
    if (_windowService->IsOpen<IMainWindow>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IMainWindow>(cancellationToken), _logger, "Cannot close main window",
            this);
    }
    if (_windowService->IsOpen<IFeed>()) {
        TaskExtension::ForgetIgnoreOperationCancelledException(
            _windowService->CloseAsync<IFeed>(cancellationToken), _logger, "Cannot close feed window", this);
    }
}

} // namespace Companion
