#pragma once

// The application state machine: an entry point of the application-wide
// scope that queues InitializationState when the scope is built and runs
// until the scope ends. After the first screen has been chosen it stays idle
// in AuthenticationState. Main thread only.

#include "Application/IApplication.h"
#include "Logger/ILogger.h"
#include "Platform/Container/IAsyncStartable.h"
#include "Platform/Container/IInitializable.h"
#include "Veltrane/StateMachine.h"

#include <memory>

namespace Companion {

class Application final : public Veltrane::StateMachine<IApplication>,
                          public Platform::IInitializable,
                          public Platform::IAsyncStartable,
                          public std::enable_shared_from_this<Application> {
public:
    static constexpr int HistoryCapacity = 20;

    // Throws ArgumentNullException naming "stateResolver"; the logger is
    // only needed once a state fails.
    Application(std::shared_ptr<Veltrane::IStateResolver> stateResolver, std::shared_ptr<ILogger> logger);

    // Called by the container once the scope is built: queues
    // InitializationState; nothing runs before StartAsync.
    void Initialize() override;

    // Called by the container after every initialisation; `cancellation`
    // ends with the scope. Runs the machine until then: a failure that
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
