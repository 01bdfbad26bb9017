#pragma once

// A non-owning handle to a scene object or component. The scene owns the
// object; a Ref only knows whether it is still there: once the object is
// destroyed, Get() returns null, the Ref compares equal to nullptr and
// operator-> throws NullReferenceException instead of touching freed memory.
// Main thread only.

#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace Platform {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : _lifetime(object.Lifetime()), _object(&object) {}
    Ref(T* object) {
        if (object != nullptr) {
            _lifetime = object->Lifetime();
            _object = object;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or null once it has been destroyed.
    T* Get() const { return _lifetime != nullptr && _lifetime->Alive ? _object : nullptr; }

    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw NullReferenceException("The object has been destroyed or was never set.");
        }
        return *object;
    }

    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& left, std::nullptr_t) { return left.Get() == nullptr; }
    template <class U> friend bool operator==(const Ref& left, const Ref<U>& right) {
        return left.Get() == right.Get();
    }
    friend bool operator==(const Ref& left, const T* right) { return left.Get() == right; }

private:
    std::shared_ptr<const ObjectLifetime> _lifetime;
    T* _object = nullptr;
};

} // namespace Platform
