/*
 * Chooses the first screen from the stored QR token and asks the user-interface state machine for
 * it. An empty token leads to the greetings, a token on the stored demonstration list to the
 * demonstration, and any other token is tried as a sign-in whose result picks between loading and
 * greetings. The transition is requested on the user-interface machine, so this state asks nothing
 * further of its own machine.
 */
#include "Application/Impls/States/AuthenticationState.h"

#include "ApplicationUI/States/GreetingsWindowState.h"
#include "ApplicationUI/States/OtherStates.h"
#include "Common/Preferences/PreferencesExtensions.h"
#include "Platform/Core/Exceptions.h"
#include "Utils/Data/StabQRTokens.h"
#include "Utils/SavePath.h"

#include <algorithm>
#include <utility>

namespace Companion {

// Kept outside the unnamed namespace because a member function of AuthenticationState takes it as
// a parameter, so the class's declaration has to name the same type.
enum class FirstScreen {
    // For a user without a working sign-in.
    Greetings,
    // For a demonstration token.
    Demonstration,
    // After a sign-in with the stored token, claiming no bonus.
    Loading,
};

namespace {

constexpr std::string_view NameOf(FirstScreen screen) {
    switch (screen) {
    case FirstScreen::Greetings:
        return "Greetings";
    case FirstScreen::Demonstration:
        return "Demonstration";
    case FirstScreen::Loading:
        return "Loading";
    }
    // Reached only by a value that is none of the enumerators; without it such a value would run
    // off the end of the function.
    return "Unknown";
}

} // namespace

AuthenticationState::AuthenticationState(std::shared_ptr<IPreferences> preferences,
                                         std::shared_ptr<Client> client,
                                         std::shared_ptr<IPushMessagingService> pushMessagingService,
                                         std::shared_ptr<IApplicationUIScopeFacade> applicationUIScopeFacade,
                                         std::shared_ptr<ILogger> logger)
    : _preferences(std::move(preferences)), _client(std::move(client)),
      _pushMessagingService(std::move(pushMessagingService)),
      _applicationUIScopeFacade(std::move(applicationUIScopeFacade)), _logger(std::move(logger)) {}

Platform::Task<> AuthenticationState::ExecuteAsync(Platform::CancellationToken cancellationToken) {
    // Fetched before the token is read, so a missing user-interface machine fails the state before
    // any sign-in is tried. The local shared pointer also keeps that machine alive across the wait
    // below.
    const std::shared_ptr<IApplicationUI> applicationUI = _applicationUIScopeFacade->ApplicationUI();
    if (applicationUI == nullptr) {
        throw Platform::InvalidOperationException("The user-interface state machine is not set");
    }
    // An absent key and a stored empty string both give an empty token, which goes to the
    // greetings without a sign-in.
    const std::string token = _preferences->Has(SavePath::QRSavePath)
                                  ? _preferences->GetString(SavePath::QRSavePath)
                                  : std::string();
    FirstScreen screen = FirstScreen::Greetings;
    if (token.empty()) {
        screen = FirstScreen::Greetings;
    } else if (IsTokenStab(token)) {
        // Tested before the sign-in, so a demonstration token is not passed to TryAuthenticate.
        screen = FirstScreen::Demonstration;
    } else {
        Platform::Task<bool> signIn =
            _client->TryAuthenticate(token, _pushMessagingService->GetToken(), cancellationToken);
        const bool signedIn = co_await signIn;
        // The sign-in reports a cancellation as a failure; a state whose
        // scope is ending must not go on to ask for a screen.
        cancellationToken.ThrowIfCancellationRequested();
        screen = signedIn ? FirstScreen::Loading : FirstScreen::Greetings;
    }
    RequestFirstScreen(*applicationUI, screen);
}

// Looks for an exact match of the whole token. The list is read from the preferences on each call,
// so tokens stored since the last run count.
bool AuthenticationState::IsTokenStab(const std::string& token) const {
    const StabQRTokens stored =
        PreferencesExtensions::Get(_preferences.get(), SavePath::StabQRs, StabQRTokens{});
    return std::find(stored.Tokens.begin(), stored.Tokens.end(), token) != stored.Tokens.end();
}

void AuthenticationState::RequestFirstScreen(IApplicationUI& applicationUI, FirstScreen screen) {
    // The level is checked first so that the message is not built when it would not be logged.
    if (_logger->IsEnabled(LogLevel::Information)) {
        _logger->Information("First screen: " + std::string(NameOf(screen)), nullptr, this);
    }
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a screen is added.
    switch (screen) {
    case FirstScreen::Greetings:
        applicationUI.RequestTransition<GreetingsWindowState>();
        break;
    case FirstScreen::Demonstration:
        OtherStates::RequestDemonstration(applicationUI, *_logger, this);
        break;
    case FirstScreen::Loading:
        OtherStates::RequestLoadingScreen(applicationUI, false);
        break;
    }
}

} // namespace Companion
