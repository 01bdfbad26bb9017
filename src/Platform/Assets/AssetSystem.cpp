/*
 * Runs asset, instance and scene work a set number of update phases after it is asked for. The
 * public calls wrap their work in a closure and queue it through Start; Step, hooked to the update
 * phase, counts the queue down and runs what is due, and the outcome reaches the caller through
 * state shared with the handle. Keys and kinds are therefore checked when the work runs, and an
 * exception thrown there becomes the operation's failure. Loaded assets are counted per key,
 * instances are tracked by weak-style references, and a scene's record links its load, activation
 * and unload.
 */
#include "Platform/Assets/AssetSystem.h"

#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>

namespace Platform {

AssetSystem::AssetSystem(const AssetCatalogue& catalogue, SceneManager& scenes)
    : _catalogue(catalogue), _scenes(scenes),
      _update(scenes.Loop().AddPhaseHandler(PlayerLoopPhase::Update, [this] { Step(); })) {}

// The update subscription goes first, so Step cannot run during the teardown. Queued work is not
// run: each operation's state is marked failed, which lets handles that outlive the system still
// reach a finished state.
AssetSystem::~AssetSystem() {
    _update.Dispose();
    for (auto& operation : _pending) {
        operation.abandon(std::make_exception_ptr(
            ObjectDisposedException("The asset system was destroyed before the operation under the key '" +
                                    operation.key + "' ended.")));
    }
}

// Affects only operations started afterwards, because Start copies the value into each one.
void AssetSystem::SetOperationFrames(int frames) {
    if (frames < 1) {
        throw ArgumentOutOfRangeException("frames", std::to_string(frames), "Must be at least 1");
    }
    _frames = frames;
}

// Runs once per update phase in two passes: the first counts down and takes the due operations out
// of the queue, the second runs them in the order they were started.
void AssetSystem::Step() {
    // Operations started by the work below wait for the next frame.
    std::vector<PendingOperation> due;
    const std::size_t count = _pending.size();
    std::size_t kept = 0;
    for (std::size_t index = 0; index < count; ++index) {
        PendingOperation& operation = _pending[index];
        if (--operation.framesLeft == 0) {
            due.push_back(std::move(operation));
        } else {
            // With 3 frames the first two passes report 1/3 and 2/3; the third takes the due
            // branch, where finishing sets 1.
            operation.progress(static_cast<float>(operation.frames - operation.framesLeft) /
                               static_cast<float>(operation.frames));
            // Survivors slide down over the gaps and keep their order. If 0 and 2 of four are due,
            // 1 moves to 0, 3 moves to 1, and the erase drops slots 2 and 3. The index test avoids
            // moving an element onto itself.
            if (kept != index) {
                _pending[kept] = std::move(operation);
            }
            ++kept;
        }
    }
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(kept),
                   _pending.begin() + static_cast<std::ptrdiff_t>(count));
    // The queue is already consistent here, so work that starts new operations can append to it
    // without invalidating anything this loop uses. The closures made by Start catch what the work
    // throws, so one failure does not stop the rest.
    for (auto& operation : due) {
        operation.finish();
    }
}

const AssetCatalogue::Entry& AssetSystem::Lookup(const std::string& key) const {
    const AssetCatalogue::Entry* entry = _catalogue.Find(key);
    if (entry == nullptr) {
        throw InvalidKeyException("No asset is registered under the key '" + key + "'.");
    }
    return *entry;
}

// Returns the asset with its type erased; LoadAssetAsync casts it back to T without a check, so
// the comparison here is what makes that cast valid. The match is exact: asking for a base class
// of the registered type fails.
std::shared_ptr<const void> AssetSystem::LoadData(const std::string& key, const std::type_info& type,
                                                  std::string_view typeName) {
    const auto* data = std::get_if<AssetCatalogue::DataAssetEntry>(&Lookup(key));
    if (data == nullptr || data->type != std::type_index(type)) {
        throw InvalidKeyException("The asset under the key '" + key + "' is not a '" + std::string(typeName) +
                                  "'.");
    }
    // If the loader throws, the entry stays with a null asset and zero loads, so the next load of
    // the key tries again.
    LoadedAsset& loaded = _loaded[key];
    if (!loaded.asset) {
        loaded.asset = data->load();
    }
    ++loaded.loads;
    return loaded.asset;
}

// Finds the entry by pointer, not by key. Two loads need two releases: the first leaves the count
// at 1, the second erases the entry, after which the asset lives only as long as callers hold it.
// The null test keeps a null argument from matching an entry whose loader failed.
bool AssetSystem::Release(const std::shared_ptr<const void>& asset) {
    auto found = std::find_if(_loaded.begin(), _loaded.end(),
                              [&](const auto& entry) { return asset && entry.second.asset == asset; });
    if (found == _loaded.end()) {
        return false;
    }
    if (--found->second.loads == 0) {
        _loaded.erase(found);
    }
    return true;
}

// Shared by both InstantiateAsync overloads. A reference to a destroyed parent reads as null, just
// like no parent at all, so hadParent carries the difference from the time of the call: the first
// case must fail, the second goes to the active scene.
GameObject& AssetSystem::Build(const std::string& key, const Ref<Transform>& parent, bool hadParent,
                               bool inWorldSpace) {
    const auto* builder = std::get_if<ObjectBuilder>(&Lookup(key));
    if (builder == nullptr) {
        throw InvalidKeyException("The asset under the key '" + key + "' is not an object.");
    }
    GameObject* instance = nullptr;
    if (hadParent) {
        Transform* parentTransform = parent.Get();
        if (parentTransform == nullptr) {
            throw InvalidOperationException("The parent of the instance of '" + key +
                                            "' was destroyed before the instance was made.");
        }
        instance = &Instantiate(*builder, parentTransform->GetGameObject(), inWorldSpace);
    } else {
        // The active scene is read when the work runs, so an instance queued behind a Single load
        // that activates, with equal frame counts, lands in the new scene.
        Scene* scene = _scenes.ActiveScene();
        if (scene == nullptr) {
            throw InvalidOperationException("No scene is loaded to hold the instance of '" + key + "'.");
        }
        instance = &Instantiate(*builder, *scene);
    }
    // Instances destroyed by other means leave null references behind; they are swept out here so
    // the list does not grow with them.
    std::erase_if(_instances, [](const Ref<GameObject>& tracked) { return tracked == nullptr; });
    _instances.emplace_back(*instance);
    return *instance;
}

AsyncOperationHandle<Ref<GameObject>> AssetSystem::InstantiateAsync(std::string key, Transform* parent,
                                                                    bool instantiateInWorldSpace) {
    return Start<Ref<GameObject>>(key, [this, key, parent = Ref<Transform>(parent),
                                        hadParent = parent != nullptr, instantiateInWorldSpace]() {
        return Ref<GameObject>(Build(key, parent, hadParent, instantiateInWorldSpace));
    });
}

AsyncOperationHandle<Ref<GameObject>> AssetSystem::InstantiateAsync(std::string key, glm::vec3 position,
                                                                    glm::quat rotation, Transform* parent) {
    return Start<Ref<GameObject>>(key, [this, key, position, rotation, parent = Ref<Transform>(parent),
                                        hadParent = parent != nullptr]() {
        GameObject& instance = Build(key, parent, hadParent, false);
        Transform& transform = instance.GetTransform();
        transform.SetPosition(position);
        const Transform* parentTransform = transform.Parent();
        const glm::quat parentRotation =
            parentTransform != nullptr ? parentTransform->Rotation() : glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
        // World rotation is the parent's times the local one, so the parent's inverse is applied
        // on the left. With a parent turned 90 degrees about an axis and 30 wanted about the same
        // axis, the local turn is -60. The identity stands in for a missing parent.
        transform.SetLocalEulerAngles(Transform::QuaternionToEuler(glm::inverse(parentRotation) * rotation));
        return Ref<GameObject>(instance);
    });
}

bool AssetSystem::ReleaseInstance(GameObject& instance) {
    auto found = std::find_if(_instances.begin(), _instances.end(),
                              [&](const Ref<GameObject>& tracked) { return tracked.Get() == &instance; });
    if (found == _instances.end()) {
        return false;
    }
    _instances.erase(found);
    Destroy(instance);
    return true;
}

AsyncOperationHandle<SceneInstance> AssetSystem::LoadSceneAsync(std::string key, LoadSceneMode mode,
                                                                bool activateOnLoad, int /*priority*/) {
    return Start<SceneInstance>(key, [this, key, mode, activateOnLoad]() {
        if (std::get_if<SceneBuilder>(&Lookup(key)) == nullptr) {
            throw InvalidKeyException("The asset under the key '" + key + "' is not a scene.");
        }
        // The record is what every copy of the SceneInstance shares, and its activation state
        // exists from the start so that later ActivateAsync calls can all hand out the same
        // operation.
        auto record = std::make_shared<Detail::SceneRecord>();
        record->key = key;
        record->mode = mode;
        record->system = this;
        record->activation = std::make_shared<Detail::AsyncOperationState<Ref<Scene>>>();
        record->activation->key = key;
        if (activateOnLoad) {
            ActivateNow(*record);
            // The activation never goes through the queue here, so its state is completed by hand;
            // ActivateAsync then returns a handle that is already done. If ActivateNow throws, the
            // load itself fails and no instance is handed out.
            record->activation->result.emplace(record->scene);
            record->activation->status = AsyncOperationStatus::Succeeded;
            record->activation->percentComplete = 1.0F;
        }
        return SceneInstance(record);
    });
}

// The lookup comes before any unloading, so a missing key leaves the loaded scenes alone. The
// record gets its scene and activated flag only after the builder has succeeded.
void AssetSystem::ActivateNow(Detail::SceneRecord& record) {
    const auto& builder = std::get<SceneBuilder>(Lookup(record.key));
    if (record.mode == LoadSceneMode::Single) {
        for (Scene* loaded : _scenes.Scenes()) {
            _scenes.UnloadScene(*loaded);
        }
    }
    Scene& scene = _scenes.CreateScene(record.key);
    try {
        builder(scene);
    } catch (...) {
        // No half-built scene stays behind.
        _scenes.UnloadScene(scene);
        throw;
    }
    if (record.mode == LoadSceneMode::Single) {
        _scenes.SetActiveScene(scene);
    }
    record.scene = Ref<Scene>(scene);
    record.activated = true;
}

// Queues the activation at most once per record. The flag covers the frames between the request
// and its completion; IsDone covers a scene activated on load and an earlier attempt that has
// ended, so a failed activation is returned again rather than retried.
AsyncOperationHandle<Ref<Scene>> AssetSystem::Activate(const std::shared_ptr<Detail::SceneRecord>& record) {
    AsyncOperationHandle<Ref<Scene>> handle(record->activation);
    if (handle.IsDone() || record->activationStarted) {
        return handle;
    }
    record->activationStarted = true;
    // The work holds the record only until it has run.
    return Start<Ref<Scene>>(record->activation, [this, record]() {
        ActivateNow(*record);
        return record->scene;
    });
}

AsyncOperationHandle<SceneInstance> AssetSystem::UnloadSceneAsync(const SceneInstance& scene,
                                                                  UnloadSceneOptions /*options*/,
                                                                  bool /*autoReleaseHandle*/) {
    // The key is read at once only to label the operation. The state of the scene is checked when
    // the work runs, so an unload queued after an activation, with equal frame counts, finds the
    // scene activated.
    return Start<SceneInstance>(scene.IsValid() ? scene.Key() : std::string(), [this, scene]() {
        const auto& record = scene.Record();
        // The null test catches a scene that went away by another route, such as a Single load;
        // the unloaded flag makes the second of two queued unloads fail.
        if (!record || !record->activated || record->unloaded || record->scene == nullptr) {
            throw InvalidOperationException("The scene '" + (record ? record->key : std::string()) +
                                            "' is not loaded.");
        }
        record->unloaded = true;
        _scenes.UnloadScene(*record->scene.Get());
        return scene;
    });
}

const std::string& SceneInstance::Key() const {
    if (!_record) {
        throw InvalidOperationException("The scene instance is not valid.");
    }
    return _record->key;
}

AsyncOperationHandle<Ref<Scene>> SceneInstance::ActivateAsync() const {
    if (!_record) {
        throw InvalidOperationException("The scene instance is not valid.");
    }
    return _record->system->Activate(_record);
}

} // namespace Platform
