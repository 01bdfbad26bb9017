#pragma once

#include "Platform/Assets/AsyncOperationHandle.h"
#include "Platform/Assets/LoadSceneMode.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Scene.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class AssetSystem;
class SceneInstance;

namespace Detail {

// One scene load as the asset system tracks it.
struct SceneRecord {
    std::string key;
    LoadSceneMode mode = LoadSceneMode::Single;
    AssetSystem* system = nullptr;
    Ref<Scene> scene;
    bool activated = false;
    bool unloaded = false;
    bool activationStarted = false;
    // Its result is the scene, not the instance, so the record does not own itself.
    std::shared_ptr<AsyncOperationState<Ref<Scene>>> activation;
};

} // namespace Detail

// The asset system's record of a loaded scene: the scene and the operation
// that activates it. Copies refer to the same load and compare equal.
//
// Main thread only.
class SceneInstance {
public:
    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<Detail::SceneRecord> record) : _record(std::move(record)) {}

    bool IsValid() const { return _record != nullptr; }
    const std::string& Key() const;
    // The scene once activated (its objects built), null before activation
    // and after it was unloaded.
    Scene* GetScene() const { return _record ? _record->scene.Get() : nullptr; }
    bool IsActivated() const { return _record && _record->activated; }

    // Activates a scene loaded without activation (builds its objects) in the
    // next frame's update phase; the result is the activated scene. Every
    // call returns the same operation; for a scene activated on load it is
    // already done.
    AsyncOperationHandle<Ref<Scene>> ActivateAsync() const;

    friend bool operator==(const SceneInstance& left, const SceneInstance& right) {
        return left._record == right._record;
    }
    std::size_t Hash() const { return std::hash<const void*>()(_record.get()); }

    // For the asset system.
    const std::shared_ptr<Detail::SceneRecord>& Record() const { return _record; }

private:
    std::shared_ptr<Detail::SceneRecord> _record;
};

} // namespace Platform

template <> struct std::hash<Platform::SceneInstance> {
    std::size_t operator()(const Platform::SceneInstance& instance) const noexcept { return instance.Hash(); }
};
