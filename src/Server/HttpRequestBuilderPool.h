#pragma once

// The application's pool of request builders: made by the given factory on
// demand, 10 kept by default and at most 10000, each cleared when given
// back, giving one back twice refused. Main thread.

#include "Platform/Core/ObjectPool.h"
#include "Platform/Reactive/Disposable.h"
#include "Server/HttpRequestBuilder.h"

#include <functional>
#include <memory>

namespace Companion {

using HttpRequestBuilderFactory = std::function<std::unique_ptr<HttpRequestBuilder>()>;

class HttpRequestBuilderPool : public Platform::ObjectPool<HttpRequestBuilder>, public Platform::IDisposable {
public:
    explicit HttpRequestBuilderPool(HttpRequestBuilderFactory factory =
                                        [] { return std::make_unique<HttpRequestBuilder>(); })
        : Platform::ObjectPool<HttpRequestBuilder>(Platform::ObjectPoolOptions<HttpRequestBuilder>{
              .CreateFunc = std::move(factory),
              .ActionOnGet = {},
              .ActionOnRelease = [](HttpRequestBuilder& builder) { builder.Clear(); },
              .ActionOnDestroy = {},
              .CollectionCheck = true,
              .DefaultCapacity = 10,
              .MaxSize = 10000,
          }) {}

    // Drops the idle builders; borrowed ones go when given back.
    void Dispose() override { Platform::ObjectPool<HttpRequestBuilder>::Dispose(); }
};

} // namespace Companion
