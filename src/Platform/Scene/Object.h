#pragma once

// Base of everything the scene owns (objects, components, scenes). It only
// carries the lifetime flag that `Ref<T>` handles read, so a handle to a
// destroyed object reads as none. Main thread only, like the whole scene.

#include <memory>

namespace Platform {

struct ObjectLifetime {
    bool Alive = true;
};

class Object {
public:
    // Lets log entries name scene objects as their context.
    static constexpr bool IsEngineObject = true;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Shared with every handle; turns false when the object is freed.
    const std::shared_ptr<const ObjectLifetime>& Lifetime() const { return _readOnlyLifetime; }

protected:
    Object() : _lifetime(std::make_shared<ObjectLifetime>()), _readOnlyLifetime(_lifetime) {}
    virtual ~Object() { _lifetime->Alive = false; }

private:
    std::shared_ptr<ObjectLifetime> _lifetime;
    std::shared_ptr<const ObjectLifetime> _readOnlyLifetime;
};

} // namespace Platform
