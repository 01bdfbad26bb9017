#pragma once

// The application's handle on a loaded scene: wraps the asset system's record
// and converts to and from it. Equal when both wrap the same load. Main
// thread only.

#include "Platform/Assets/SceneInstance.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Async/Task.h"

#include <cstddef>
#include <functional>

namespace Companion {

class SceneInstance {
public:
    SceneInstance() = default;
    SceneInstance(Platform::SceneInstance sceneInstance) : _sceneInstance(std::move(sceneInstance)) {}
    operator const Platform::SceneInstance&() const { return _sceneInstance; }

    // The loaded scene once activated; null before and after unloading.
    Platform::Scene* Scene() const { return _sceneInstance.GetScene(); }

    // Activates a scene loaded without activation, waiting on the update
    // phase; a cancelled token ends the wait (not the activation) at the next
    // poll.
    Platform::Task<> ActivateAsync(Platform::CancellationToken cancellationToken = {}) const;

    bool Equals(const SceneInstance& other) const { return _sceneInstance == other._sceneInstance; }
    // False for anything that is not a SceneInstance.
    template <class T> bool Equals(const T& other) const {
        if constexpr (std::is_same_v<T, SceneInstance>) {
            return Equals(static_cast<const SceneInstance&>(other));
        } else {
            return false;
        }
    }
    friend bool operator==(const SceneInstance& left, const SceneInstance& right) {
        return left.Equals(right);
    }
    std::size_t GetHashCode() const { return _sceneInstance.Hash(); }

private:
    Platform::SceneInstance _sceneInstance;
};

} // namespace Companion

template <> struct std::hash<Companion::SceneInstance> {
    std::size_t operator()(const Companion::SceneInstance& instance) const noexcept {
        return instance.GetHashCode();
    }
};
