#pragma once

#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"
#include "Server/DownloadReport.h"
#include "Server/HttpRequest.h"
#include "Server/HttpResponse.h"

#include <functional>
#include <ostream>

namespace Companion {

// The application's one HTTP transport. Called on the main thread; tasks
// resume there.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Completes with the response for any status code (the caller judges
    // it); fails when no response arrives, and is cancelled by the token.
    virtual Platform::Task<HttpResponse> SendAsync(HttpRequest request,
                                                   Platform::CancellationToken cancellationToken = {}) = 0;

    // As SendAsync, but the body is written to `stream` (borrowed until the
    // task ends) as it arrives and the response holds no body; `progress`,
    // when given, hears of every piece. Throws ArgumentNullException
    // ("stream") for a null stream.
    virtual Platform::Task<HttpResponse>
    DownloadAsync(HttpRequest request, std::ostream* stream,
                  std::function<void(const DownloadReport&)> progress = {},
                  Platform::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Companion
