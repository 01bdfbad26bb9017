#pragma once

// What a log entry points at. Any object can be a context: its short
// dynamic type name is captured for the "[Type]: " prefix. Only engine
// objects (scene objects, assets) are attached to the engine's entries; a
// type marks itself, and everything derived from it, as one by declaring
// `static constexpr bool IsEngineObject = true;`. This keeps the log free of
// any dependency on the scene layer.

#include "Platform/Core/TypeName.h"

#include <cstddef>
#include <string_view>

namespace Platform {

template <class T>
concept EngineObject = requires {
    requires T::IsEngineObject;
};

struct LogContext {
    // The object, never dereferenced by the log; null when there is none.
    const void* Object = nullptr;
    // Short type name of the object (view valid for the process).
    std::string_view TypeName;
    bool IsEngineObject = false;

    LogContext() = default;
    LogContext(std::nullptr_t) {}

    // Implicit so that any object pointer can be passed where a context is
    // taken; a null pointer gives an empty context.
    template <class T> LogContext(const T* object) {
        if (object != nullptr) {
            Object = object;
            TypeName = TypeNameOf(*object);
            IsEngineObject = Platform::EngineObject<T>;
        }
    }

    bool HasObject() const { return Object != nullptr; }
};

} // namespace Platform
