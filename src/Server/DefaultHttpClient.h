#pragma once

// IHttpClient over the engine's HttpTransport: at most three exchanges in
// flight (later ones wait in order, in the transport), GET replies buffered up to 8 MiB,
// one Debug line when a request is built and when it is answered and one
// Error line when it fails, none carrying a credential, a query or a body.
// Main thread only.

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/StringBuilderPool.h"
#include "Platform/Net/HttpTransport.h"
#include "Platform/Reactive/Disposable.h"
#include "Server/IHttpClient.h"

#include <cstdint>
#include <memory>

namespace Companion {

class DefaultHttpClient : public IHttpClient, public Platform::IDisposable {
public:
    static constexpr std::int64_t MaxDownloadBufferSize = 8'388'608;
    static constexpr std::int32_t MaxActiveRequestsCount = 3;

    using Inject = Platform::Dependencies<ILogger>;

    // Throws ArgumentNullException ("logger").
    explicit DefaultHttpClient(std::shared_ptr<ILogger> logger);
    // With a transport of the caller's (tests trusting their own
    // certificate); throws ArgumentNullException ("transport") for null.
    DefaultHttpClient(std::shared_ptr<ILogger> logger, std::shared_ptr<Platform::HttpTransport> transport);
    ~DefaultHttpClient() override;

    Platform::Task<HttpResponse> SendAsync(HttpRequest request,
                                           Platform::CancellationToken cancellationToken = {}) override;
    // Not limited by the three slots.
    Platform::Task<HttpResponse> DownloadAsync(HttpRequest request, std::ostream* stream,
                                               std::function<void(const DownloadReport&)> progress = {},
                                               Platform::CancellationToken cancellationToken = {}) override;
    // Later sends fail with ObjectDisposedException; exchanges under way
    // finish.
    void Dispose() override;

    // The transport's form of `request`; throws ArgumentOutOfRangeException
    // ("Method") for an unknown method.
    static Platform::TransportRequest BuildTransportRequest(const HttpRequest& request);
    // The full address: URL, path after exactly one '/', parameters in
    // order, percent-encoded.
    static std::string BuildUrl(const HttpRequest& request);

private:
    struct Core;

    static Platform::Task<HttpResponse> Send(std::shared_ptr<Core> core, HttpRequest request,
                                             Platform::CancellationToken cancellationToken);
    static Platform::Task<HttpResponse> Download(std::shared_ptr<Core> core, HttpRequest request,
                                                 std::ostream* stream,
                                                 std::function<void(const DownloadReport&)> progress,
                                                 Platform::CancellationToken cancellationToken);

    std::shared_ptr<Core> _core;
};

} // namespace Companion
