#pragma once

// The user-interface state machine of the scene scope. It has no first state
// of its own: it stays idle until the application machine asks it for the
// first screen. Main thread only.

#include "ApplicationUI/IApplicationUI.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IAsyncStartable.h"
#include "Veltrane/StateMachine.h"

#include <memory>

namespace Companion {

class ApplicationUI final : public Veltrane::StateMachine<IApplicationUI>,
                            public Platform::IAsyncStartable,
                            public std::enable_shared_from_this<ApplicationUI> {
public:
    static constexpr int HistoryCapacity = 20;

    // Throws ArgumentNullException naming "stateResolver", then "logger".
    ApplicationUI(std::shared_ptr<ILogger> logger, std::shared_ptr<Veltrane::IStateResolver> stateResolver);

    // Called by the container once the scene scope is built; `cancellation`
    // ends with that scope. Runs the machine until then: a failure that
    // escapes a state is logged "Error during FSM execution" and the machine
    // runs again from the next frame with its queue, history and current
    // state; a disposed machine ends the run. A machine owned by a
    // std::shared_ptr stays alive until the run has ended, so a state still
    // waiting when the scope lets go of the machine resumes into a live one.
    Platform::Task<> StartAsync(Platform::CancellationToken cancellation) override;

    // Marks the run as over before the machine ends it, so that the run
    // stops instead of restarting a disposed machine.
    void Dispose() override {
        _disposed = true;
        StateMachine::Dispose();
    }

private:
    std::shared_ptr<ILogger> _logger;
    bool _disposed = false;
};

} // namespace Companion
