#include "Platform/Assets/AsyncOperationHandle.h"

#include "Platform/Async/PlayerLoop.h"

namespace Platform::Detail {
namespace {

class UpdatePoll final : public LoopWait {
public:
    explicit UpdatePoll(std::function<bool()> done) : _done(std::move(done)) {}

    bool Poll() override { return _done(); }

private:
    std::function<bool()> _done;
};

} // namespace

Task<> PollOnUpdate(std::function<bool()> done) {
    auto* wait = new UpdatePoll(std::move(done));
    // The task adopts the reference `new` made; the loop takes its own.
    Task<> task(StatePointer<TaskState<void>>::Adopt(wait));
    PlayerLoop::Current().AddWait(PlayerLoopPhase::Update, wait);
    return task;
}

} // namespace Platform::Detail
