/*
 * Holds the cancel flag, the callbacks and the links to parent tokens in one CancellationState,
 * shared by sources, tokens and registrations. Register files a callback under an id; Cancel sets
 * the flag and then runs the filed callbacks without holding the lock. A registration removes its
 * callback by id, or waits while another thread runs it. A linked source is a child state whose
 * parents each hold a callback that cancels it, and it keeps those registrations until it is
 * cancelled, disposed or freed.
 */
#include "Platform/Async/CancellationToken.h"

#include "Platform/Core/Exceptions.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace Platform {

namespace Detail {

class CancellationState {
public:
    // Pairs with the release store in Cancel: a thread that sees true also sees what the
    // cancelling thread wrote before it.
    bool IsCancellationRequested() const { return _canceled.load(std::memory_order_acquire); }

    // Returns 0 when the callback ran at once (or can never run).
    unsigned long long Register(std::function<void()>& callback) {
        {
            std::lock_guard lock(_mutex);
            // Relaxed is enough, as the flag is only set under this lock. It is tested before
            // _disposed, so a source cancelled and then disposed still runs new callbacks at once.
            if (!_canceled.load(std::memory_order_relaxed)) {
                if (_disposed) {
                    return 0;
                }
                // Ids start at 1, which leaves 0 to mean "nothing registered", and they grow, so
                // the map's last entry is the newest.
                unsigned long long id = ++_lastId;
                _callbacks.emplace(id, std::move(callback));
                return id;
            }
        }
        // Runs outside the lock so that the callback may use this token again. What it throws goes
        // to the caller of Register.
        callback();
        return 0;
    }

    // The cancelling thread must not wait here: it would be inside the callback, which cannot end
    // until this call returns.
    void Unregister(unsigned long long id) {
        std::unique_lock lock(_mutex);
        if (_callbacks.erase(id) > 0) {
            return;
        }
        // Wait for the callback if it is running on another thread right now.
        if (_runningId == id && _cancelingThread != std::this_thread::get_id()) {
            // Tests for a different id rather than 0, because Cancel may have started the next
            // callback before this thread wakes.
            _callbackDone.wait(lock, [&] { return _runningId != id; });
        }
    }

    void Cancel() {
        std::unique_lock lock(_mutex);
        // A second Cancel returns at once, even while the first is still running callbacks.
        if (_disposed || _canceled.load(std::memory_order_relaxed)) {
            return;
        }
        // Set before the callbacks run, so that they see it and Register files no more entries;
        // otherwise the loop below might not end.
        _canceled.store(true, std::memory_order_release);
        _cancelingThread = std::this_thread::get_id();
        std::exception_ptr firstError;
        // Looks at the map afresh each turn, since a callback may remove others. With ids 1, 2 and
        // 3, if 3 unregisters 2, then 1 runs next.
        while (!_callbacks.empty()) {
            auto last = std::prev(_callbacks.end());
            std::function<void()> callback = std::move(last->second);
            // Set under the same lock as the erase, so Unregister finds the callback either in the
            // map or here.
            _runningId = last->first;
            _callbacks.erase(last);
            lock.unlock();
            try {
                callback();
            } catch (...) {
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
            // Destroys the captures before waiters are told the callback is done, as they may free
            // what the captures use, and outside the lock, as destructors may call back in.
            callback = nullptr;
            lock.lock();
            _runningId = 0;
            _callbackDone.notify_all();
        }
        // Dropped after unlocking: unregistering from a parent can wait for a callback on another
        // thread that is itself trying to lock this state.
        std::vector<CancellationTokenRegistration> links = std::move(_links);
        lock.unlock();
        links.clear();
        if (firstError) {
            std::rethrow_exception(firstError);
        }
    }

    void Dispose() {
        // Declared outside the locked scope so that captures and links are destroyed after the
        // unlock. When called during Cancel, this also empties the map, and no further callbacks
        // run.
        std::map<unsigned long long, std::function<void()>> dropped;
        std::vector<CancellationTokenRegistration> links;
        {
            std::lock_guard lock(_mutex);
            _disposed = true;
            dropped.swap(_callbacks);
            links.swap(_links);
        }
    }

    // A parent may have cancelled this state already. The link is then not kept, and the
    // parameter's destructor unregisters it once the lock is released.
    void AddLink(CancellationTokenRegistration registration) {
        std::lock_guard lock(_mutex);
        if (!_disposed && !_canceled.load(std::memory_order_relaxed)) {
            _links.push_back(std::move(registration));
        }
    }

private:
    std::mutex _mutex;
    std::condition_variable _callbackDone;
    std::atomic<bool> _canceled{false};
    bool _disposed = false;
    unsigned long long _lastId = 0;
    // 0 while no callback is running.
    unsigned long long _runningId = 0;
    std::thread::id _cancelingThread;
    std::map<unsigned long long, std::function<void()>> _callbacks;
    std::vector<CancellationTokenRegistration> _links;
};

} // namespace Detail

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

CancellationTokenRegistration&
CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // Drops the old subscription first, which may block until its callback ends on another
        // thread.
        Dispose();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Unregister() {
    if (_id != 0) {
        _state->Unregister(_id);
    }
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException();
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) {
        return {};
    }
    unsigned long long id = _state->Register(callback);
    // The callback has already run, or the source is disposed; either way there is nothing to
    // remove later.
    if (id == 0) {
        return {};
    }
    return CancellationTokenRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const {
    return _state->IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
    _state->Cancel();
}

void CancellationTokenSource::Dispose() {
    _state->Dispose();
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // The parents hold the child weakly, so a forgotten child is freed.
    std::weak_ptr<Detail::CancellationState> child = linked._state;
    for (const CancellationToken& token : tokens) {
        // With a live, a cancelled and another live token, the second cancels the child inside
        // Register, which drops the first link, and the third is never registered.
        if (linked.IsCancellationRequested()) {
            break;
        }
        CancellationTokenRegistration registration = token.Register([child] {
            if (auto state = child.lock()) {
                state->Cancel();
            }
        });
        linked._state->AddLink(std::move(registration));
    }
    return linked;
}

} // namespace Platform
