#pragma once

namespace Platform {

// Start-up work of an entry point: called once on the main thread when its
// scope is built, in registration order, before any asynchronous start. An
// exception aborts the build of the scope.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Platform
