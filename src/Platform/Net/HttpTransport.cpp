#include "Platform/Net/HttpTransport.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Async/TaskCompletionSource.h"
#include "Platform/Net/TransportException.h"
#include "Platform/Net/TransportResponse.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <curl/curl.h>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Platform {

namespace {

std::once_flag s_curlInit;
std::atomic<std::size_t> s_running{0};

// Held by an exchange and by the outcome posted for it: the last one gone
// (the outcome run on the main thread, or dropped) ends the exchange's count.
std::shared_ptr<void> CountRunning() {
    s_running.fetch_add(1, std::memory_order_relaxed);
    return {nullptr, [](void*) { s_running.fetch_sub(1, std::memory_order_release); }};
}

} // namespace

struct Transfer {
    TransportRequest Request;
    TransportResponse Response;
    TaskCompletionSource<TransportResponse> Completion;
    std::shared_ptr<ITransportStreamSink> Sink;
    std::shared_ptr<LoopPoster> Loop;
    std::atomic<bool> Canceled{false};
    CancellationTokenRegistration Registration;
    // Null for open-ended exchanges; see CountRunning.
    std::shared_ptr<void> Running;

    // Waiting in its lane's queue, or holding one of the lane's slots;
    // guarded by the worker's mutex.
    bool Queued = false;
    bool HoldsLaneSlot = false;

    // How the exchange ended, set on the network thread before the transfer
    // is handed to the main thread to complete there.
    enum class Ending { Answered, Failed, Canceled };
    Ending Outcome = Ending::Canceled;
    std::exception_ptr Failure;

    // Network thread only from here on.
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    bool HeadPosted = false;
    bool LimitExceeded = false;
    bool FollowsRedirects = true;
    // The status of the response whose headers are arriving.
    int HeadStatus = 0;
    // The final response's headers have ended.
    bool HeadersComplete = false;
    std::chrono::steady_clock::time_point HeadersDeadline;

    // Hands the final response's head to the sink once, as soon as its
    // headers end, so a stream that stays silent still counts as answered.
    void PostHead() {
        if (HeadPosted || !Sink) {
            return;
        }
        HeadPosted = true;
        TransportResponse head = Response;
        head.StatusCode = HeadStatus;
        Loop->Post([sink = Sink, head = std::move(head)] { sink->OnResponseStarted(head); });
    }

    // Main thread. The transfer dies there too, so what the main thread
    // allocated for it (the request, the task) is freed where it came from.
    void Complete() {
        switch (Outcome) {
        case Ending::Answered:
            Completion.TrySetResult(std::move(Response));
            break;
        case Ending::Failed:
            Completion.TrySetException(std::move(Failure));
            break;
        case Ending::Canceled:
            Completion.TrySetCanceled();
            break;
        }
        Running.reset();
    }
};

class HttpTransport::Worker {
public:
    explicit Worker(TransportOptions options) : _options(std::move(options)) {
        std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        _stopping.store(true);
        curl_multi_wakeup(_multi);
        _thread.join();
        for (CURL* easy : _idleHandles) {
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(_multi);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    const TransportOptions& Options() const { return _options; }

    Task<TransportResponse> Start(TransportRequest request, std::shared_ptr<ITransportStreamSink> sink,
                                  CancellationToken cancellationToken) {
        if (cancellationToken.IsCancellationRequested()) {
            return Task<TransportResponse>::FromCanceled();
        }
        for (const auto& [name, value] : request.Headers) {
            // A line break would let a value (a token from a server reply)
            // add headers of its own.
            if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
                value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
                return Task<TransportResponse>::FromException(std::make_exception_ptr(ArgumentException(
                    "A header name or value holds a line break, a NUL or a colon in the name.", "Headers")));
            }
        }
        auto transfer = std::make_shared<Transfer>();
        transfer->Request = std::move(request);
        transfer->Sink = std::move(sink);
        transfer->Loop = PlayerLoop::Current().Poster();
        if (!transfer->Request.OpenEnded) {
            transfer->Running = CountRunning();
        }
        Task<TransportResponse> task = transfer->Completion.Task();
        std::weak_ptr<Transfer> weak = transfer;
        if (cancellationToken.CanBeCanceled()) {
            transfer->Registration = cancellationToken.Register([this, weak] {
                if (auto alive = weak.lock()) {
                    alive->Canceled = true;
                    if (TakeQueued(alive)) {
                        // It never went out: its end need not wait for the
                        // network thread.
                        alive->Loop->Post(
                            [completion = alive->Completion, running = alive->Running]() mutable {
                                completion.TrySetCanceled();
                            });
                        return;
                    }
                    curl_multi_wakeup(_multi);
                }
            });
        }
        {
            std::lock_guard lock(_mutex);
            if (!TakeLaneSlot(transfer)) {
                // Behind a full lane: it goes out when a slot frees, without
                // waking the network thread now.
                return task;
            }
            _pending.push_back(std::move(transfer));
            _hasPending.store(true);
        }
        WakeIfSleeping();
        return task;
    }

private:
    void Run() {
        std::vector<std::shared_ptr<Transfer>> added;
        while (!_stopping.load()) {
            if (_hasPending.load()) {
                std::lock_guard lock(_mutex);
                added.swap(_pending);
                _hasPending.store(false);
            }
            for (auto& transfer : added) {
                Begin(std::move(transfer));
            }
            added.clear();
            CancelRequested();
            ExpireSlowHeads();
            BeginPromoted();
            int running = 0;
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    Finish(message->easy_handle, message->data.result);
                }
            }
            bool answered = !_outbox.empty();
            FlushOutbox();
            if (!_promoted.empty()) {
                // The lanes' next exchanges go out in this round already.
                continue;
            }
            if (answered && AwaitFollowUp()) {
                continue;
            }
            _sleeping.store(true);
            if (_hasPending.load()) {
                _sleeping.store(false);
                continue;
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
            _sleeping.store(false);
        }
        std::vector<std::shared_ptr<Transfer>> remaining;
        {
            std::lock_guard lock(_mutex);
            remaining.swap(_pending);
        }
        for (auto& [easy, transfer] : _active) {
            remaining.push_back(transfer);
            Release(*transfer);
        }
        _active.clear();
        for (auto& transfer : _promoted) {
            remaining.push_back(std::move(transfer));
        }
        _promoted.clear();
        {
            std::lock_guard lock(_mutex);
            for (auto& [lane, state] : _lanes) {
                for (auto& transfer : state.Waiting) {
                    transfer->Queued = false;
                    remaining.push_back(std::move(transfer));
                }
            }
            _lanes.clear();
        }
        for (auto& transfer : remaining) {
            transfer->Completion.TrySetCanceled();
        }
    }

    // Right after outcomes went out the main thread often answers at once
    // with the next request (a freed slot): staying awake a few microseconds
    // spares it the wake-up call and this thread the scheduler's wake-up
    // latency. Socket activity or the deadline ends the wait.
    bool AwaitFollowUp() {
        auto deadline = std::chrono::steady_clock::now() + FollowUpWait;
        for (int round = 1;; ++round) {
            if (_hasPending.load()) {
                return true;
            }
            if (round % 8 == 0) {
                int ready = 0;
                curl_multi_poll(_multi, nullptr, 0, 0, &ready);
                if (ready > 0 || std::chrono::steady_clock::now() >= deadline) {
                    return ready > 0;
                }
            }
            std::this_thread::yield();
        }
    }

    // Outcomes of one round go to each loop in a single post, behind the
    // sink calls of that round. The network thread keeps no reference to a
    // delivered transfer.
    void Deliver(std::shared_ptr<Transfer> transfer) { _outbox.push_back(std::move(transfer)); }

    void FlushOutbox() {
        while (!_outbox.empty()) {
            std::shared_ptr<LoopPoster> loop = _outbox.front()->Loop;
            std::vector<std::shared_ptr<Transfer>> batch;
            std::erase_if(_outbox, [&](std::shared_ptr<Transfer>& transfer) {
                if (transfer->Loop != loop) {
                    return false;
                }
                batch.push_back(std::move(transfer));
                return true;
            });
            loop->Post([batch = std::move(batch)]() mutable {
                for (auto& transfer : batch) {
                    transfer->Complete();
                }
                batch.clear();
            });
        }
    }

    // A network thread that is not blocked in its poll sees new work at the
    // top of its loop: the wake-up call is spared.
    void WakeIfSleeping() {
        if (_sleeping.load()) {
            curl_multi_wakeup(_multi);
        }
    }

    void CancelRequested() {
        std::vector<CURL*> canceled;
        for (auto& [easy, transfer] : _active) {
            if (transfer->Canceled.load()) {
                canceled.push_back(easy);
            }
        }
        for (CURL* easy : canceled) {
            std::shared_ptr<Transfer> transfer = std::move(_active[easy]);
            _active.erase(easy);
            Release(*transfer);
            PostCanceled(std::move(transfer));
        }
    }

    // The poll wakes at least once a second, so a deadline is kept to
    // within about a second.
    void ExpireSlowHeads() {
        const auto now = std::chrono::steady_clock::now();
        std::vector<CURL*> expired;
        for (auto& [easy, transfer] : _active) {
            if (!transfer->HeadersComplete && now >= transfer->HeadersDeadline) {
                expired.push_back(easy);
            }
        }
        for (CURL* easy : expired) {
            std::shared_ptr<Transfer> transfer = std::move(_active[easy]);
            _active.erase(easy);
            Release(*transfer);
            PostFailure(std::move(transfer),
                        std::make_exception_ptr(TransportException(
                            static_cast<int>(CURLE_OPERATION_TIMEDOUT),
                            "No complete response headers within " +
                                std::to_string(_options.HeadersTimeoutMilliseconds) + " ms.")));
        }
    }

    // True when the new exchange may go out now; false when it waits in its
    // full lane (taken into the queue). Called with _mutex held.
    bool TakeLaneSlot(std::shared_ptr<Transfer>& transfer) {
        const std::shared_ptr<TransportLane>& lane = transfer->Request.Lane;
        if (!lane) {
            return true;
        }
        LaneState& state = _lanes[lane.get()];
        if (state.Running < lane->Limit) {
            ++state.Running;
            transfer->HoldsLaneSlot = true;
            return true;
        }
        if (transfer->Canceled.load()) {
            // Its cancellation ran before it got here and found nothing to
            // take out: the network thread ends it at once.
            return true;
        }
        transfer->Queued = true;
        state.Waiting.push_back(std::move(transfer));
        return false;
    }

    // Takes a cancelled exchange out of its lane's queue; false when it is
    // not waiting there (it went out, or never had a lane). Any thread.
    bool TakeQueued(const std::shared_ptr<Transfer>& transfer) {
        std::lock_guard lock(_mutex);
        if (!transfer->Queued) {
            return false;
        }
        transfer->Queued = false;
        auto found = _lanes.find(transfer->Request.Lane.get());
        if (found != _lanes.end()) {
            std::erase(found->second.Waiting, transfer);
        }
        return true;
    }

    // Gives the exchange's lane slot to the next one waiting there, which
    // goes out in this round.
    void FreeLaneSlot(Transfer& transfer) {
        if (!transfer.HoldsLaneSlot) {
            return;
        }
        transfer.HoldsLaneSlot = false;
        std::lock_guard lock(_mutex);
        auto found = _lanes.find(transfer.Request.Lane.get());
        if (found == _lanes.end()) {
            return;
        }
        LaneState& state = found->second;
        --state.Running;
        if (!state.Waiting.empty()) {
            std::shared_ptr<Transfer> next = std::move(state.Waiting.front());
            state.Waiting.pop_front();
            next->Queued = false;
            next->HoldsLaneSlot = true;
            ++state.Running;
            _promoted.push_back(std::move(next));
        } else if (state.Running == 0) {
            _lanes.erase(found);
        }
    }

    void BeginPromoted() {
        while (!_promoted.empty()) {
            for (auto& transfer : std::exchange(_promoted, {})) {
                Begin(std::move(transfer));
            }
        }
    }

    void Begin(std::shared_ptr<Transfer> transfer) {
        if (transfer->Canceled.load()) {
            FreeLaneSlot(*transfer);
            PostCanceled(std::move(transfer));
            return;
        }
        if (transfer->Request.Started) {
            transfer->Request.Started->store(true, std::memory_order_relaxed);
        }
        CURL* easy = nullptr;
        if (_idleHandles.empty()) {
            easy = NewHandle();
        } else {
            easy = _idleHandles.back();
            _idleHandles.pop_back();
        }
        transfer->Easy = easy;
        transfer->FollowsRedirects = _options.MaxRedirects != 0;
        transfer->HeadersDeadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(_options.HeadersTimeoutMilliseconds);
        const TransportRequest& request = transfer->Request;
        // A stream has no end by nature; its headers have a deadline of their own.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->Sink ? 0L : _options.TotalTimeoutMilliseconds);
        curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

        if (request.Method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            if (request.Method != "POST") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
            }
        }
        bool hasExpect = false;
        for (const auto& [name, value] : request.Headers) {
            std::string line = name;
            line.append(value.empty() ? ";" : ": ").append(value);
            transfer->HeaderList = curl_slist_append(transfer->HeaderList, line.c_str());
            hasExpect = hasExpect || curl_strequal(name.c_str(), "Expect") != 0;
        }
        if (!hasExpect && request.Method != "GET") {
            // No round trip waiting for "100 Continue" before a body.
            transfer->HeaderList = curl_slist_append(transfer->HeaderList, "Expect:");
        }
        if (transfer->HeaderList != nullptr) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->HeaderList);
        }
        curl_multi_add_handle(_multi, easy);
        _active.emplace(easy, std::move(transfer));
    }

    // A handle with the options every exchange shares; the rest are set by
    // Begin and cleared again by Release.
    CURL* NewHandle() const {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, _options.MaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!_options.CaBundlePath.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, _options.CaBundlePath.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, _options.ConnectTimeoutMilliseconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, _options.LowSpeedLimitBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _options.LowSpeedTimeSeconds);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnWrite);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        return easy;
    }

    void Finish(CURL* easy, CURLcode result) {
        auto found = _active.find(easy);
        if (found == _active.end()) {
            return;
        }
        std::shared_ptr<Transfer> transfer = std::move(found->second);
        _active.erase(found);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_OK) {
            if (!transfer->HeadPosted) {
                transfer->HeadStatus = static_cast<int>(status);
            }
            transfer->PostHead();
            Release(*transfer);
            transfer->Response.StatusCode = static_cast<int>(status);
            transfer->Outcome = Transfer::Ending::Answered;
            Deliver(std::move(transfer));
            return;
        }
        Release(*transfer);
        std::string message = transfer->LimitExceeded
                                  ? "The response content is larger than the limit of " +
                                        std::to_string(transfer->Request.MaxBufferedBytes) + " bytes."
                                  : std::string(curl_easy_strerror(result));
        PostFailure(std::move(transfer),
                    std::make_exception_ptr(TransportException(static_cast<int>(result), message)));
    }

    // Outcomes are set on the main thread, behind the sink calls already
    // posted, so nobody sees the exchange end before its last chunk.
    void PostFailure(std::shared_ptr<Transfer> transfer, std::exception_ptr failure) {
        transfer->Outcome = Transfer::Ending::Failed;
        transfer->Failure = std::move(failure);
        Deliver(std::move(transfer));
    }

    void PostCanceled(std::shared_ptr<Transfer> transfer) {
        transfer->Outcome = Transfer::Ending::Canceled;
        Deliver(std::move(transfer));
    }

    void Release(Transfer& transfer) {
        FreeLaneSlot(transfer);
        if (transfer.Easy != nullptr) {
            curl_multi_remove_handle(_multi, transfer.Easy);
            if (_idleHandles.size() < MaxIdleHandles) {
                // Every option Begin sets goes back to its default, so
                // nothing of this exchange (its body, its headers, its
                // method) reaches the next one; a full reset would also
                // drop the handle's buffers, which cost more than the
                // exchange's own work on a fast link.
                CURL* easy = transfer.Easy;
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                curl_easy_setopt(easy, CURLOPT_PRIVATE, nullptr);
                curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
                curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
                _idleHandles.push_back(easy);
            } else {
                curl_easy_cleanup(transfer.Easy);
            }
            transfer.Easy = nullptr;
        }
        curl_slist_free_all(transfer.HeaderList);
        transfer.HeaderList = nullptr;
    }

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t length = size * count;
        if (transfer->Sink) {
            // Normally out since the headers ended; this covers a head
            // without the closing blank line.
            transfer->PostHead();
            transfer->Loop->Post(
                [sink = transfer->Sink, chunk = std::string(data, length)] { sink->OnData(chunk); });
            return length;
        }
        std::size_t limit = transfer->Request.MaxBufferedBytes;
        if (limit != 0 && transfer->Response.Body.size() + length > limit) {
            transfer->LimitExceeded = true;
            return 0;
        }
        transfer->Response.Body.append(data, length);
        return length;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t length = size * count;
        std::string_view line = TrimHeaderText(std::string_view(data, length));
        TransportResponse& response = transfer->Response;
        if (line.starts_with("HTTP/")) {
            // A new response begins (after 1xx or a followed redirect).
            response.Head.clear();
            response.ReasonPhrase.clear();
            transfer->HeadStatus = 0;
            std::size_t codeStart = line.find(' ');
            if (codeStart != std::string_view::npos) {
                std::string_view rest = line.substr(codeStart + 1);
                std::size_t reasonStart = rest.find(' ');
                std::string_view code = rest.substr(0, reasonStart);
                std::from_chars(code.data(), code.data() + code.size(), transfer->HeadStatus);
                if (reasonStart != std::string_view::npos) {
                    response.ReasonPhrase.assign(TrimHeaderText(rest.substr(reasonStart + 1)));
                }
            }
        } else if (line.empty()) {
            // The blank line ends a head; only the final response's is posted.
            if (!IsInterimHead(*transfer)) {
                transfer->HeadersComplete = true;
                if (transfer->Sink) {
                    transfer->PostHead();
                }
            }
        } else {
            // Kept as received: split only by whoever asks for a header, on
            // its own thread.
            if (response.Head.empty()) {
                response.Head.reserve(HeadCapacity);
            }
            response.Head.append(data, length);
        }
        return length;
    }

    // 1xx heads precede the real one; a redirect with a Location is
    // followed by libcurl, whose next head is the one that counts.
    static bool IsInterimHead(const Transfer& transfer) {
        int status = transfer.HeadStatus;
        if (status >= 100 && status < 200) {
            return true;
        }
        bool followed = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        return followed && transfer.FollowsRedirects && transfer.Response.FindHeader("Location").has_value();
    }

    static constexpr std::size_t MaxIdleHandles = 8;
    // Holds the head of a typical reply without growing.
    static constexpr std::size_t HeadCapacity = 512;
    static constexpr std::chrono::microseconds FollowUpWait{40};

    TransportOptions _options;
    CURLM* _multi = nullptr;
    std::vector<CURL*> _idleHandles;
    std::mutex _mutex;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _sleeping{false};
    std::atomic<bool> _hasPending{false};
    std::vector<std::shared_ptr<Transfer>> _outbox;
    std::vector<std::shared_ptr<Transfer>> _pending;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> _active;
    struct LaneState {
        std::size_t Running = 0;
        std::deque<std::shared_ptr<Transfer>> Waiting;
    };
    // Guarded by _mutex: cancellations take waiting exchanges out from any
    // thread.
    std::unordered_map<const TransportLane*, LaneState> _lanes;
    // Given a lane slot, to go out in this round; network thread only.
    std::vector<std::shared_ptr<Transfer>> _promoted;
    std::thread _thread;
};

HttpTransport::HttpTransport(TransportOptions options) : _options(std::move(options)) {}

HttpTransport::~HttpTransport() = default;

HttpTransport::Worker& HttpTransport::Started() {
    if (!_worker) {
        _worker = std::make_unique<Worker>(_options);
    }
    return *_worker;
}

Task<TransportResponse> HttpTransport::Send(TransportRequest request, CancellationToken cancellationToken) {
    return Started().Start(std::move(request), nullptr, std::move(cancellationToken));
}

Task<TransportResponse> HttpTransport::Stream(TransportRequest request,
                                              std::shared_ptr<ITransportStreamSink> sink,
                                              CancellationToken cancellationToken) {
    ThrowIfNull(sink, "sink");
    return Started().Start(std::move(request), std::move(sink), std::move(cancellationToken));
}

const TransportOptions& HttpTransport::Options() const {
    return _options;
}

std::size_t HttpTransport::RunningExchanges() noexcept {
    return s_running.load(std::memory_order_acquire);
}

} // namespace Platform
