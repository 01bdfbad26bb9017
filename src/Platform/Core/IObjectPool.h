#pragma once

// The pool interface services take when they borrow reusable objects, and
// the handle that gives a borrowed object back when it goes out of scope.

#include <cstddef>
#include <utility>

namespace Platform {

template <class T> class PooledObject;

// Pools are not synchronised: each pool is used from one thread (the main
// thread for the application's pools) unless its owner says otherwise.
template <class T> class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    // An idle object, or a new one when none is idle. The caller holds it
    // until it calls Release; the pool keeps ownership of its memory then.
    virtual T* Get() = 0;
    // Gives `element` back. Throws InvalidOperationException when the check
    // for double release is on and `element` is already idle.
    virtual void Release(T* element) = 0;
    // Destroys every idle object; borrowed objects are unaffected.
    virtual void Clear() = 0;
    virtual std::size_t CountInactive() const = 0;

    // Get with a handle that releases the object when destroyed. The pool
    // must outlive the handle.
    [[nodiscard]] PooledObject<T> GetPooled() {
        T* element = Get();
        return PooledObject<T>(element, this);
    }
};

// Move-only owner of one borrowed object; releases it to its pool on
// destruction or on Dispose.
template <class T> class PooledObject {
public:
    PooledObject() = default;
    PooledObject(T* element, IObjectPool<T>* pool) : _element(element), _pool(pool) {}
    PooledObject(PooledObject&& other) noexcept
        : _element(std::exchange(other._element, nullptr)), _pool(std::exchange(other._pool, nullptr)) {}
    PooledObject& operator=(PooledObject&& other) noexcept {
        if (this != &other) {
            Dispose();
            _element = std::exchange(other._element, nullptr);
            _pool = std::exchange(other._pool, nullptr);
        }
        return *this;
    }
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    ~PooledObject() { Dispose(); }

    T* Get() const { return _element; }
    T& operator*() const { return *_element; }
    T* operator->() const { return _element; }
    explicit operator bool() const { return _element != nullptr; }

    // Releases now; later calls do nothing. A release that throws (an object
    // also given back by hand, a failing release action) ends the process,
    // as any exception leaving a destructor does.
    void Dispose() noexcept {
        if (_element != nullptr) {
            T* element = std::exchange(_element, nullptr);
            _pool->Release(element);
        }
    }

private:
    T* _element = nullptr;
    IObjectPool<T>* _pool = nullptr;
};

} // namespace Platform
