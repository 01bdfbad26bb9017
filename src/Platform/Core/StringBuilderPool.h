#pragma once

// A pool of text builders for assembling log lines and messages: new
// builders on demand, cleared (capacity kept) when given back, 10 kept by
// default and at most 10000. Giving one back twice throws
// InvalidOperationException. Not synchronised; its owner uses it from one
// thread.

#include "Platform/Core/ObjectPool.h"

#include <memory>
#include <string>

namespace Platform {

class StringBuilderPool : public ObjectPool<std::string> {
public:
    StringBuilderPool()
        : ObjectPool<std::string>(ObjectPoolOptions<std::string>{
              .CreateFunc = [] { return std::make_unique<std::string>(); },
              .ActionOnGet = {},
              .ActionOnRelease = [](std::string& builder) { builder.clear(); },
              .ActionOnDestroy = {},
              .CollectionCheck = true,
              .DefaultCapacity = 10,
              .MaxSize = 10000,
          }) {}
};

} // namespace Platform
