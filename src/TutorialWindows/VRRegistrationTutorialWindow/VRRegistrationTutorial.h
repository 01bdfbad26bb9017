/*
 * Keeps the activation state and two press signals apart from any view, so they outlast a single
 * opening. ContinueWithBonus and ContinueWithoutBonus just raise their subjects, while
 * ActivateHelmetAsync moves _vrState, which readers see through a read-only property.
 */
#pragma once

#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Server/Client.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/IVRRegistrationTutorial.h"

#include <memory>

namespace Companion {

// The headset activation window's model (see IVRRegistrationTutorial).
// Main thread only. Must be owned by a std::shared_ptr (the container does):
// a running request keeps it alive.
class VRRegistrationTutorial final : public IVRRegistrationTutorial,
                                     public Platform::IDisposable,
                                     public std::enable_shared_from_this<VRRegistrationTutorial> {
public:
    using Inject = Platform::Dependencies<Client>;

    // Throws ArgumentNullException naming "client".
    explicit VRRegistrationTutorial(std::shared_ptr<Client> client);
    // Dispose may already have run through IDisposable, so the members it disposes must accept a
    // second call.
    ~VRRegistrationTutorial() override { Dispose(); }
    VRRegistrationTutorial(const VRRegistrationTutorial&) = delete;
    VRRegistrationTutorial& operator=(const VRRegistrationTutorial&) = delete;

    Platform::Observable<Platform::Unit> ClaimBonusPressed() const override {
        return _claimBonusButtonPressed;
    }
    Platform::Observable<Platform::Unit> ContinueWithoutBonusPressed() const override {
        return _continueButtonPressed;
    }
    Platform::ReadOnlyReactiveProperty<EVRTutorialState> VRState() const override {
        return _vrState.AsReadOnly();
    }

    void ContinueWithBonus() override { _claimBonusButtonPressed.OnNext(); }
    void ContinueWithoutBonus() override { _continueButtonPressed.OnNext(); }
    Platform::Task<> ActivateHelmetAsync(Platform::CancellationToken token) override;

    void Dispose() override;

private:
    Platform::Subject<Platform::Unit> _claimBonusButtonPressed;
    Platform::Subject<Platform::Unit> _continueButtonPressed;
    // None makes the view's ChangeState return at once, so a first opening keeps the look it was
    // built with.
    Platform::ReactiveProperty<EVRTutorialState> _vrState{EVRTutorialState::None};
    std::shared_ptr<Client> _client;
    // True from before Activating is published until just before the closing state is, so a
    // subscriber reacting to Success or Failed can already start a new request.
    bool _isActivating = false;
};

} // namespace Companion
