#pragma once

// HTTP over libcurl on one network thread that drives a multi handle. Send
// and Stream are called on the main thread; their tasks complete, and
// stream sinks are called, on the main thread (posted to the PlayerLoop of
// the caller; outcomes are set there too). Only http and https are allowed, redirects included, and TLS
// peers and host names are always verified. The transport must be destroyed
// before the PlayerLoop it posts to; destroying it cancels every exchange
// still running. The network thread and libcurl (with its TLS library)
// start with the first exchange, not with the transport.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Platform/Net/ITransportStreamSink.h"
#include "Platform/Net/TransportOptions.h"
#include "Platform/Net/TransportRequest.h"
#include "Platform/Net/TransportResponse.h"

#include <memory>

namespace Platform {

class HttpTransport {
public:
    explicit HttpTransport(TransportOptions options = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Sends `request` and completes with the response for any status code.
    // Fails with TransportException when no response arrives; cancelling
    // the token aborts the exchange and cancels the task.
    Task<TransportResponse> Send(TransportRequest request, CancellationToken cancellationToken = {});

    // As Send, but the body goes to `sink` as it arrives instead of into the
    // response; the task completes when the body has ended, after the last
    // sink call.
    Task<TransportResponse> Stream(TransportRequest request, std::shared_ptr<ITransportStreamSink> sink,
                                   CancellationToken cancellationToken = {});

    const TransportOptions& Options() const;

    // Exchanges of every transport in the process whose outcome has not
    // reached the main thread yet, open-ended ones left out: what a scripted
    // run's wait-idle waits out. Any thread.
    static std::size_t RunningExchanges() noexcept;

private:
    class Worker;
    Worker& Started();

    TransportOptions _options;
    std::unique_ptr<Worker> _worker;
};

} // namespace Platform
