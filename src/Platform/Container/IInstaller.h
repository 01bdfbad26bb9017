#pragma once

namespace Platform {

class ContainerBuilder;

// A component's registrations, added to a scope's builder while the scope is
// configured (main thread). An installer that throws aborts the build.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(ContainerBuilder& builder) = 0;
};

} // namespace Platform
