/*
 * Turns an HttpRequest into a transport exchange and the reply back into an HttpResponse, either
 * held in memory or written piece by piece to a caller's stream. SendAsync and DownloadAsync do
 * their checks at once, then hand the shared Core to a static coroutine that builds the transport
 * request, logs it, awaits the exchange and logs the outcome. Because the coroutine holds its own
 * reference to Core, an exchange can outlive the client object. Only the buffered path goes
 * through the lane of limited slots. For downloads the transport feeds a DownloadSink, which can
 * also stop the exchange when writing fails.
 */
#include "Server/DefaultHttpClient.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Net/UriBuilder.h"

#include <atomic>
#include <charconv>

namespace Companion {

namespace {

// The reason phrase becomes the error text only outside success: 404 with "Not Found" gives the
// error "Not Found", while 204 gives an empty error whatever its phrase. The body is kept in both
// cases.
HttpResponse Convert(Platform::TransportResponse reply) {
    int status = reply.StatusCode;
    // The transport counts 304 a success too: its reason is not an error.
    bool transportSuccess = (status >= 200 && status <= 299) || status == 304;
    return HttpResponse::FromBody(status, std::move(reply.Body),
                                  transportSuccess ? std::string() : std::move(reply.ReasonPhrase));
}

} // namespace

// Holds what an exchange still needs after it has started, so that Send and Download touch no
// member of a client that may already be destroyed. New state used by those coroutines belongs
// here.
struct DefaultHttpClient::Core {
    std::shared_ptr<ILogger> Logger;
    std::shared_ptr<Platform::HttpTransport> Transport;
    // The three slots live in the transport, which starts the next waiting
    // exchange itself as soon as one ends.
    std::shared_ptr<Platform::TransportLane> Slots =
        std::make_shared<Platform::TransportLane>(MaxActiveRequestsCount);
    Platform::StringBuilderPool StringBuilderPool;
    Platform::LogContext Context;
    bool Disposed = false;

    void LogCreated(const HttpRequest& request) {
        // Checked first so that no text is built when Debug lines are switched off.
        if (!Logger->IsEnabled(LogLevel::Debug)) {
            return;
        }
        Platform::PooledObject<std::string> text = StringBuilderPool.GetPooled();
        text->append("Request created.\n");
        request.AppendTo(*text);
        Logger->Debug(*text, nullptr, Context);
    }

    void LogSucceeded(const HttpRequest& request, const HttpResponse& response) {
        if (!Logger->IsEnabled(LogLevel::Debug)) {
            return;
        }
        Platform::PooledObject<std::string> text = StringBuilderPool.GetPooled();
        text->append("Request successful.\n");
        request.AppendTo(*text);
        text->append("\n");
        response.AppendTo(*text);
        Logger->Debug(*text, nullptr, Context);
    }

    // The text names only the request; the cause travels to the logger as the exception pointer.
    void LogFailed(const HttpRequest& request, const std::exception_ptr& failure) {
        if (!Logger->IsEnabled(LogLevel::Error)) {
            return;
        }
        Platform::PooledObject<std::string> text = StringBuilderPool.GetPooled();
        text->append("Request failed.\n");
        request.AppendTo(*text);
        Logger->Error(*text, failure, Context);
    }

    // Called only at the public entry points, not inside the coroutines, so an exchange that has
    // begun is not stopped by Dispose.
    void ThrowIfDisposed() const {
        if (Disposed) {
            throw Platform::ObjectDisposedException(
                "Cannot access a disposed object.\nObject name: 'DefaultHttpClient'.");
        }
    }
};

DefaultHttpClient::DefaultHttpClient(std::shared_ptr<ILogger> logger)
    : DefaultHttpClient(std::move(logger), std::make_shared<Platform::HttpTransport>()) {}

DefaultHttpClient::DefaultHttpClient(std::shared_ptr<ILogger> logger,
                                     std::shared_ptr<Platform::HttpTransport> transport)
    : _core(std::make_shared<Core>()) {
    Platform::ThrowIfNull(logger, "logger");
    Platform::ThrowIfNull(transport, "transport");
    _core->Logger = std::move(logger);
    _core->Transport = std::move(transport);
    _core->Context = Platform::LogContext(this);
}

DefaultHttpClient::~DefaultHttpClient() = default;

// Sets a flag and empties nothing in the transport: running exchanges are neither cancelled nor
// awaited here.
void DefaultHttpClient::Dispose() {
    _core->Disposed = true;
    _core->StringBuilderPool.Dispose();
}

// The path is appended before the parameters, which follow in the map's own order. A request built
// without a URL is caught here, since HttpRequestBuilder::Create does not check for one.
std::string DefaultHttpClient::BuildUrl(const HttpRequest& request) {
    if (!request.Url()) {
        throw Platform::ArgumentNullException("Url");
    }
    Platform::UriBuilder builder(*request.Url());
    builder.AppendPath(request.Path());
    for (const auto& [name, value] : request.Parameters()) {
        builder.AppendQueryParameter(name, value);
    }
    return builder.ToString();
}

// The method is examined before the URL, so a request with both an unknown method and no URL
// reports the method.
Platform::TransportRequest DefaultHttpClient::BuildTransportRequest(const HttpRequest& request) {
    Platform::TransportRequest result;
    switch (request.Method()) {
    case HttpMethod::Get:
        result.Method = "GET";
        // Only GET gets this limit, and a body set on a GET request is not passed on. Download
        // replaces the limit after this call.
        result.MaxBufferedBytes = static_cast<std::size_t>(MaxDownloadBufferSize);
        break;
    case HttpMethod::Post:
        result.Method = "POST";
        result.Body = request.Body();
        break;
    case HttpMethod::Put:
        result.Method = "PUT";
        result.Body = request.Body();
        break;
    default:
        throw Platform::ArgumentOutOfRangeException(
            "Method", std::string(ToString(request.Method())),
            "Specified argument was out of the range of valid values.");
    }
    result.Url = BuildUrl(request);
    for (const auto& header : request.Headers()) {
        result.Headers.push_back(header);
    }
    return result;
}

// Not a coroutine itself, so a disposed client throws straight from this call instead of through
// the returned task.
Platform::Task<HttpResponse> DefaultHttpClient::SendAsync(HttpRequest request,
                                                          Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    _core->ThrowIfDisposed();
    return Send(_core, std::move(request), std::move(cancellationToken));
}

// Core and request are taken by value because the coroutine frame must own them across the
// suspension; references could dangle once the caller moves on.
Platform::Task<HttpResponse> DefaultHttpClient::Send(std::shared_ptr<Core> core, HttpRequest request,
                                                     Platform::CancellationToken cancellationToken) {
    std::exception_ptr failure;
    // Shared with the transport and read after a cancellation to tell a request still waiting for
    // a slot from one already under way. The first is rethrown without an Error line; the second
    // is logged as failed.
    auto started = std::make_shared<std::atomic<bool>>(false);
    try {
        // Built inside the try, so a missing URL or unknown method is logged as a failed request
        // too, although nothing was sent.
        Platform::TransportRequest transportRequest = BuildTransportRequest(request);
        transportRequest.Lane = core->Slots;
        transportRequest.Started = started;
        core->LogCreated(request);
        Platform::Task<Platform::TransportResponse> exchange =
            core->Transport->Send(std::move(transportRequest), cancellationToken);
        Platform::TransportResponse reply = co_await exchange;
        HttpResponse response = Convert(std::move(reply));
        // A reply with an error status that the transport returns normally also comes this way: it
        // is logged at Debug and returned, and callers must look at the status.
        core->LogSucceeded(request, response);
        co_return response;
    } catch (const Platform::OperationCanceledException&) {
        failure = std::current_exception();
        // Cancelled while waiting for a slot: nothing went out, nothing failed.
        if (!started->load(std::memory_order_relaxed)) {
            std::rethrow_exception(failure);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    core->LogFailed(request, failure);
    std::rethrow_exception(failure);
}

namespace {

// Writes a download's pieces into the caller's stream and reports progress.
class DownloadSink : public Platform::ITransportStreamSink {
public:
    DownloadSink(std::ostream& stream, std::function<void(const DownloadReport&)> progress)
        : _stream(stream), _progress(std::move(progress)) {}

    // Starts the clock for the first rate, so the first piece is measured from the arrival of the
    // head.
    void OnResponseStarted(const Platform::TransportResponse& head) override {
        std::string_view length = head.FindHeader("Content-Length").value_or("");
        // On a missing or unreadable length from_chars leaves the total at 0, which DownloadReport
        // treats as unknown.
        std::from_chars(length.data(), length.data() + length.size(), _totalBytes);
        _lastSeconds = Platform::PlayerLoop::Current().RealtimeSinceStartup();
    }

    void OnData(std::string_view chunk) override {
        // Pieces may still arrive after the cancel below; they are dropped so that nothing is
        // written after a gap.
        if (WriteFailed) {
            return;
        }
        _stream.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // Flushing each piece brings a write error to light in the check below instead of at some
        // later piece.
        _stream.flush();
        if (!_stream) {
            WriteFailed = true;
            // Stops the exchange through the same token source as the caller's cancel;
            // WriteFailed, set just before, lets Download tell the two apart.
            Cancellation.Cancel();
            return;
        }
        _bytes += static_cast<std::int64_t>(chunk.size());
        if (!_progress) {
            return;
        }
        double now = Platform::PlayerLoop::Current().RealtimeSinceStartup();
        double seconds = std::max(now - _lastSeconds, 0.0);
        std::int64_t bytesSince = std::max<std::int64_t>(_bytes - _lastBytes, 0);
        // Rate of this piece alone, not an average: going from 1000 to 3000 bytes in 0.5 s gives
        // 4000 bytes per second. With no measurable time passed it is 0, which avoids a division
        // by zero.
        double rate = seconds > 0 && bytesSince > 0 ? static_cast<double>(bytesSince) / seconds : 0.0;
        _lastSeconds = now;
        _lastBytes = _bytes;
        _progress(DownloadReport(_bytes, _totalBytes, rate));
    }

    bool WriteFailed = false;
    Platform::CancellationTokenSource Cancellation;

private:
    // Borrowed: the caller must keep the stream alive until the download's task has ended.
    std::ostream& _stream;
    std::function<void(const DownloadReport&)> _progress;
    std::int64_t _totalBytes = 0;
    std::int64_t _bytes = 0;
    std::int64_t _lastBytes = 0;
    double _lastSeconds = 0;
};

} // namespace

Platform::Task<HttpResponse>
DefaultHttpClient::DownloadAsync(HttpRequest request, std::ostream* stream,
                                 std::function<void(const DownloadReport&)> progress,
                                 Platform::CancellationToken cancellationToken) {
    PLATFORM_ASSERT_MAIN_THREAD();
    Platform::ThrowIfNull(stream, "stream");
    _core->ThrowIfDisposed();
    return Download(_core, std::move(request), stream, std::move(progress), std::move(cancellationToken));
}

Platform::Task<HttpResponse> DefaultHttpClient::Download(std::shared_ptr<Core> core, HttpRequest request,
                                                         std::ostream* stream,
                                                         std::function<void(const DownloadReport&)> progress,
                                                         Platform::CancellationToken cancellationToken) {
    std::exception_ptr failure;
    try {
        Platform::TransportRequest transportRequest = BuildTransportRequest(request);
        // Overrides the GET limit set by BuildTransportRequest, because the content goes to the
        // sink.
        transportRequest.MaxBufferedBytes = 0;
        core->LogCreated(request);
        auto sink = std::make_shared<DownloadSink>(*stream, std::move(progress));
        // Links the caller's token to the sink's own source, so the transport watches one token
        // for both reasons to stop. The callback holds the sink by shared pointer and so cannot
        // outlive it.
        Platform::CancellationTokenRegistration link =
            cancellationToken.Register([sink] { sink->Cancellation.Cancel(); });
        Platform::Task<Platform::TransportResponse> exchange =
            core->Transport->Stream(std::move(transportRequest), sink, sink->Cancellation.Token());
        Platform::TransportResponse reply;
        bool canceled = false;
        try {
            reply = co_await exchange;
        } catch (const Platform::OperationCanceledException&) {
            canceled = true;
        }
        if (canceled) {
            // A failed write reaches this point as a cancellation, so the flag is tested first and
            // turns it into an IOException.
            if (sink->WriteFailed) {
                throw Platform::IOException("Writing the downloaded content failed.");
            }
            // Caught by the outer handler, so a cancelled download is logged as an Error, even if
            // it had not started; Send makes an exception for that case.
            throw Platform::OperationCanceledException();
        }
        HttpResponse response = Convert(std::move(reply));
        core->LogSucceeded(request, response);
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    core->LogFailed(request, failure);
    std::rethrow_exception(failure);
}

} // namespace Companion
