#pragma once

// The engine's object pool: objects are made on demand, handed out, given
// back and kept idle for reuse up to a maximum, with optional actions at
// each step. Not synchronised: use a pool from one thread.

#include "Platform/Core/Exceptions.h"
#include "Platform/Core/IObjectPool.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class T> struct ObjectPoolOptions {
    std::function<std::unique_ptr<T>()> CreateFunc;
    std::function<void(T&)> ActionOnGet;
    std::function<void(T&)> ActionOnRelease;
    // Runs before an object is deleted (idle overflow, Clear, Dispose).
    std::function<void(T&)> ActionOnDestroy;
    // Refuses giving back an object that is already idle.
    bool CollectionCheck = true;
    std::size_t DefaultCapacity = 10;
    std::size_t MaxSize = 10000;
};

template <class T> class ObjectPool : public IObjectPool<T> {
public:
    // Throws ArgumentNullException without a create function and
    // ArgumentException when MaxSize is 0.
    explicit ObjectPool(ObjectPoolOptions<T> options) : _options(std::move(options)) {
        if (!_options.CreateFunc) {
            throw ArgumentNullException("createFunc");
        }
        if (_options.MaxSize == 0) {
            throw ArgumentException("Max Size must be greater than 0", "maxSize");
        }
        _idle.reserve(std::min(_options.DefaultCapacity, _options.MaxSize));
    }

    ObjectPool(std::function<std::unique_ptr<T>()> createFunc, std::function<void(T&)> actionOnGet = {},
               std::function<void(T&)> actionOnRelease = {}, std::function<void(T&)> actionOnDestroy = {},
               bool collectionCheck = true, std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
        : ObjectPool(ObjectPoolOptions<T>{std::move(createFunc), std::move(actionOnGet),
                                          std::move(actionOnRelease), std::move(actionOnDestroy),
                                          collectionCheck, defaultCapacity, maxSize}) {}

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() override { Clear(); }

    T* Get() override {
        std::unique_ptr<T> element;
        if (_idle.empty()) {
            element = _options.CreateFunc();
            if (!element) {
                throw InvalidOperationException("The pool's create function returned no object.");
            }
            ++_countAll;
        } else {
            element = std::move(_idle.back());
            _idle.pop_back();
        }
        if (_options.ActionOnGet) {
            _options.ActionOnGet(*element);
        }
        return element.release();
    }

    void Release(T* element) override {
        if (element == nullptr) {
            throw ArgumentNullException("element");
        }
        if (_options.CollectionCheck && std::any_of(_idle.begin(), _idle.end(), [element](const auto& idle) {
                return idle.get() == element;
            })) {
            throw InvalidOperationException(
                "Trying to release an object that has already been released to the pool.");
        }
        std::unique_ptr<T> owned(element);
        if (_options.ActionOnRelease) {
            try {
                _options.ActionOnRelease(*owned);
            } catch (...) {
                // An object that could not be reset is not reused.
                Destroy(std::move(owned));
                throw;
            }
        }
        if (_idle.size() < _options.MaxSize) {
            _idle.push_back(std::move(owned));
        } else {
            Destroy(std::move(owned));
        }
    }

    void Clear() override {
        auto idle = std::move(_idle);
        _idle.clear();
        for (auto& element : idle) {
            Destroy(std::move(element));
        }
    }

    // Same as Clear: the pool stays usable afterwards.
    void Dispose() { Clear(); }

    // Objects alive that this pool made: borrowed plus idle.
    std::size_t CountAll() const { return _countAll; }
    std::size_t CountActive() const { return _countAll - _idle.size(); }
    std::size_t CountInactive() const override { return _idle.size(); }

private:
    void Destroy(std::unique_ptr<T> element) {
        --_countAll;
        if (_options.ActionOnDestroy) {
            _options.ActionOnDestroy(*element);
        }
    }

    ObjectPoolOptions<T> _options;
    std::vector<std::unique_ptr<T>> _idle;
    std::size_t _countAll = 0;
};

} // namespace Platform
