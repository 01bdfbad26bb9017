#pragma once

namespace Platform {

// What the container, scopes and owners call to end an object's work.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Idempotent: a second call does nothing.
    virtual void Dispose() = 0;
};

} // namespace Platform
