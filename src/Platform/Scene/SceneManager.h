#pragma once

// Owns the scenes and drives the component lifecycle on a PlayerLoop:
// Start and Update on the update phase, LateUpdate on the late-update phase,
// deferred destruction on the end-of-frame phase. One manager per loop;
// constructing one makes it the current manager of the thread. Destroying it
// destroys every object (OnDisable, OnDestroy) first. Main thread only.

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class Scene;

class SceneManager {
public:
    explicit SceneManager(PlayerLoop& loop = PlayerLoop::Current());
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static bool HasCurrent() noexcept;

    PlayerLoop& Loop() const { return *_loop; }

    // A new, empty scene; it becomes the active one when there is none.
    Scene& CreateScene(std::string name);
    // The scene new objects without a parent go to; null when none is loaded.
    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in creation order, without the don't-destroy-on-load one.
    std::vector<Scene*> Scenes() const;
    // Holds the objects passed to DontDestroyOnLoad; never unloaded.
    Scene& DontDestroyOnLoadScene() const { return *_persistent; }

    // Moves a root object (and its subtree) to `scene`. Throws
    // InvalidOperationException for an object that has a parent.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Moves the root of `object`'s hierarchy to the don't-destroy-on-load
    // scene, so unloading its scene leaves it alone.
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every object of `scene` now (OnDisable, OnDestroy, tokens) and
    // removes it; the active scene passes to the first remaining one.
    // Throws InvalidOperationException for the don't-destroy-on-load scene.
    void UnloadScene(Scene& scene);

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend struct InstantiateAccess;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    // Lifecycle plumbing used by objects.
    void Reconcile(Component& component);
    void ReconcileSubtree(GameObject& root);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void UnloadNow(Scene& scene);
    void Register(Component& component);
    void Unregister(Component& component);

    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame();

    PlayerLoop* _loop;
    SceneManager* _previous;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;

    // Components with OnEnable delivered that want frame calls, in enable order.
    std::vector<Component*> _frameComponents;
    bool _frameComponentsHaveGaps = false;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;

    PhaseSubscription _update;
    PhaseSubscription _lateUpdate;
    PhaseSubscription _endOfFrame;
};

} // namespace Platform
