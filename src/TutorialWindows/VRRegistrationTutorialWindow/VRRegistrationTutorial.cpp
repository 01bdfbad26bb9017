#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorial.h"

#include "Platform/Async/CancellationToken.h"
#include "Platform/Core/Exceptions.h"

#include <exception>

namespace Companion {

VRRegistrationTutorial::VRRegistrationTutorial(std::shared_ptr<Client> client) : _client(std::move(client)) {
    Platform::ThrowIfNull(_client, "client");
}

Platform::Task<> VRRegistrationTutorial::ActivateHelmetAsync(Platform::CancellationToken token) {
    // One request at a time: a press while one runs would only race it.
    if (_isActivating) {
        co_return;
    }
    const auto self = weak_from_this().lock();
    const EVRTutorialState before = _vrState.Value();
    _isActivating = true;
    _vrState.SetValue(EVRTutorialState::Activating);
    std::exception_ptr failure;
    bool activated = false;
    try {
        Platform::Task<bool> request = _client->TryAuthHelmet(token);
        activated = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    _isActivating = false;
    if (failure && Platform::Detail::IsCanceledException(failure)) {
        // The window closed: the next opening shows the look from before.
        _vrState.SetValue(before);
    } else {
        // A failed request must not leave the progress look for ever: the
        // user gets the failed look and may try again.
        _vrState.SetValue(activated ? EVRTutorialState::Success : EVRTutorialState::Failed);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void VRRegistrationTutorial::Dispose() {
    _claimBonusButtonPressed.Dispose();
    _continueButtonPressed.Dispose();
    _vrState.Dispose();
}

} // namespace Companion
