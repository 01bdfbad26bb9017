#pragma once

#include "Platform/Assets/AssetCatalogue.h"
#include "Platform/Assets/AsyncOperationHandle.h"
#include "Platform/Assets/InvalidKeyException.h"
#include "Platform/Assets/LoadSceneMode.h"
#include "Platform/Assets/SceneInstance.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneManager.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Platform {

class Transform;

// Loads, instantiates and releases what an AssetCatalogue holds, and loads
// and unloads its scenes. Every operation returns a handle at once and does
// its work on the update phase of a later frame (the next one by default),
// so callers poll the handle or await its task; a missing key or a failure
// of the work fails the operation, never the call. Nothing here aborts an
// operation: a caller that stops waiting leaves it to finish.
//
// Main thread only. The catalogue and the scene manager must outlive it;
// it must outlive the scene instances it hands out.
class AssetSystem {
public:
    explicit AssetSystem(const AssetCatalogue& catalogue, SceneManager& scenes = SceneManager::Current());
    // Operations still pending fail with ObjectDisposedException.
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // How many update phases each operation takes (at least 1; default 1).
    void SetOperationFrames(int frames);

    // Loads the data asset of type T under `key`. Loads of one key share one
    // asset until every load is released.
    template <class T> AsyncOperationHandle<std::shared_ptr<const T>> LoadAssetAsync(std::string key);
    // Gives back one load of `asset`; false when it is not a loaded asset.
    bool Release(const std::shared_ptr<const void>& asset);

    // Builds the object under `key` as the last child of `parent` (a root of
    // the active scene when null). With `instantiateInWorldSpace` the values
    // the builder sets are world values. The instance is tracked, so
    // ReleaseInstance alone can release it. A parent destroyed before the
    // work runs fails the operation.
    AsyncOperationHandle<Ref<GameObject>> InstantiateAsync(std::string key, Transform* parent = nullptr,
                                                           bool instantiateInWorldSpace = false);
    // The same, placed at the world `position` and `rotation`.
    AsyncOperationHandle<Ref<GameObject>> InstantiateAsync(std::string key, glm::vec3 position,
                                                           glm::quat rotation, Transform* parent = nullptr);
    // Destroys a tracked instance (at the end of the frame, as Destroy does)
    // and stops tracking it; false, doing nothing, for any other object.
    bool ReleaseInstance(GameObject& instance);

    // Loads the scene under `key`. Single unloads every loaded scene first and
    // makes the new one active; Additive keeps them and leaves the active
    // scene alone unless there is none. With `activateOnLoad` the scene's
    // objects are built in the same frame; otherwise the result waits for
    // SceneInstance::ActivateAsync. Operations run in the order started, so
    // `priority` orders nothing here; it is kept for callers' contracts.
    AsyncOperationHandle<SceneInstance> LoadSceneAsync(std::string key,
                                                       LoadSceneMode mode = LoadSceneMode::Single,
                                                       bool activateOnLoad = true, int priority = 100);
    // Unloads an activated scene: its objects are destroyed and the scene
    // removed. Fails for a scene not activated or already unloaded.
    AsyncOperationHandle<SceneInstance>
    UnloadSceneAsync(const SceneInstance& scene, UnloadSceneOptions options = UnloadSceneOptions::None,
                     bool autoReleaseHandle = true);

private:
    friend class SceneInstance;

    struct PendingOperation {
        std::string key;
        int framesLeft;
        int frames;
        std::function<void(float)> progress;
        std::function<void()> finish;
        std::function<void(std::exception_ptr)> abandon;
    };

    struct LoadedAsset {
        std::shared_ptr<const void> asset;
        int loads = 0;
    };

    template <class T>
    AsyncOperationHandle<T> Start(std::shared_ptr<Detail::AsyncOperationState<T>> state,
                                  std::function<T()> work);
    template <class T> AsyncOperationHandle<T> Start(std::string key, std::function<T()> work);
    void Step();

    const AssetCatalogue::Entry& Lookup(const std::string& key) const;
    std::shared_ptr<const void> LoadData(const std::string& key, const std::type_info& type,
                                         std::string_view typeName);
    GameObject& Build(const std::string& key, const Ref<Transform>& parent, bool hadParent,
                      bool inWorldSpace);
    AsyncOperationHandle<Ref<Scene>> Activate(const std::shared_ptr<Detail::SceneRecord>& record);
    void ActivateNow(Detail::SceneRecord& record);

    const AssetCatalogue& _catalogue;
    SceneManager& _scenes;
    PhaseSubscription _update;
    int _frames = 1;
    std::vector<PendingOperation> _pending;
    std::map<std::string, LoadedAsset, std::less<>> _loaded;
    std::vector<Ref<GameObject>> _instances;
};

template <class T>
AsyncOperationHandle<T> AssetSystem::Start(std::shared_ptr<Detail::AsyncOperationState<T>> state,
                                           std::function<T()> work) {
    auto finish = [state, work = std::move(work)] {
        try {
            state->result.emplace(work());
            state->status = AsyncOperationStatus::Succeeded;
        } catch (...) {
            state->exception = std::current_exception();
            state->status = AsyncOperationStatus::Failed;
        }
        state->percentComplete = 1.0F;
    };
    auto abandon = [state](std::exception_ptr error) {
        state->exception = std::move(error);
        state->status = AsyncOperationStatus::Failed;
    };
    _pending.push_back(PendingOperation{state->key, _frames, _frames,
                                        [state](float percent) { state->percentComplete = percent; },
                                        std::move(finish), std::move(abandon)});
    return AsyncOperationHandle<T>(std::move(state));
}

template <class T> AsyncOperationHandle<T> AssetSystem::Start(std::string key, std::function<T()> work) {
    auto state = std::make_shared<Detail::AsyncOperationState<T>>();
    state->key = std::move(key);
    return Start<T>(std::move(state), std::move(work));
}

template <class T>
AsyncOperationHandle<std::shared_ptr<const T>> AssetSystem::LoadAssetAsync(std::string key) {
    return Start<std::shared_ptr<const T>>(key, [this, key]() {
        return std::static_pointer_cast<const T>(LoadData(key, typeid(T), TypeName<T>()));
    });
}

} // namespace Platform
