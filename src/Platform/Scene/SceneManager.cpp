/*
 * Turns the state of objects and components into lifecycle calls, frame by frame. Reconcile
 * compares what a component should be with what it has already been told and sends the missing
 * Awake, OnEnable or OnDisable; destruction sets a flag and goes through the same function.
 * Components that want frame calls sit in a slot list that the update phases walk by index, while
 * deferred destroys wait in two queues for the end of the frame. Callbacks can change the
 * hierarchy at will, so the passes over a subtree work on lists of Refs and check each one again
 * before use.
 */
#include "Platform/Scene/SceneManager.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {

// Each manager keeps the previous value and puts it back when destroyed, so nested managers on one
// thread have to be destroyed in reverse order of construction.
thread_local SceneManager* currentManager = nullptr;

// Lifecycle calls never break the frame: a failing component is logged.
template <class Call> void Guarded(const Component& component, Call&& call) {
    try {
        call();
    } catch (const std::exception& exception) {
        Debug::LogException(exception, LogContext(&component));
    }
}

// A parent goes in before its children, which makes the callbacks reach it first: a root with
// children B and D, where B has a child C, gives root, B, C, D.
void CollectPreOrder(GameObject& object, std::vector<Ref<GameObject>>& objects) {
    objects.emplace_back(object);
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        CollectPreOrder(object.GetChild(index), objects);
    }
}

// The result is a snapshot: components that a callback adds later are not in it, and objects
// already gone are skipped.
std::vector<Ref<Component>> ComponentsOf(const std::vector<Ref<GameObject>>& objects) {
    std::vector<Ref<Component>> components;
    for (const auto& object : objects) {
        if (GameObject* alive = object.Get()) {
            for (std::size_t index = 0; index < alive->ComponentCount(); ++index) {
                components.emplace_back(alive->GetComponentAt(index));
            }
        }
    }
    return components;
}

} // namespace

// The persistent scene is held apart from _scenes, so name lookup, Scenes() and the choice of a
// new active scene pass it by.
SceneManager::SceneManager(PlayerLoop& loop)
    : _loop(&loop), _previous(currentManager), _persistent(new Scene("DontDestroyOnLoad", *this)) {
    currentManager = this;
    _update = loop.AddPhaseHandler(PlayerLoopPhase::Update, [this] { RunUpdate(); });
    _lateUpdate = loop.AddPhaseHandler(PlayerLoopPhase::LateUpdate, [this] { RunLateUpdate(); });
    _endOfFrame = loop.AddPhaseHandler(PlayerLoopPhase::EndOfFrame, [this] { RunEndOfFrame(); });
}

SceneManager::~SceneManager() {
    // The handlers capture this, so they end before teardown starts; no phase may run on a
    // half-destroyed manager.
    _update.Dispose();
    _lateUpdate.Dispose();
    _endOfFrame.Dispose();
    // The loop may already be gone here, so no main-thread check.
    while (!_scenes.empty()) {
        UnloadNow(*_scenes.back());
    }
    // The count is read again each round, so roots that a callback adds here during teardown are
    // destroyed as well.
    while (_persistent->RootCount() > 0) {
        DestroyNow(_persistent->GetRoot(_persistent->RootCount() - 1));
    }
    _persistent.reset();
    currentManager = _previous;
}

SceneManager& SceneManager::Current() {
    assert(currentManager != nullptr && "no SceneManager on this thread");
    return *currentManager;
}

bool SceneManager::HasCurrent() noexcept {
    return currentManager != nullptr;
}

Scene& SceneManager::CreateScene(std::string name) {
    // Scene's constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), *this)));
    Scene& scene = *_scenes.back();
    if (_active == nullptr) {
        _active = &scene;
    }
    return scene;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (&scene == _persistent.get()) {
        throw InvalidOperationException("The don't-destroy-on-load scene cannot be the active scene.");
    }
    _active = &scene;
}

// With duplicate names the scene created first wins.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.Parent() != nullptr) {
        throw InvalidOperationException("Only root objects can be moved to another scene.");
    }
    if (&object.GetScene() == &scene) {
        return;
    }
    // Ownership goes straight from one root list to the other. The old scene is found through the
    // object, so its scene pointer may change only after the release.
    scene.AdoptRoot(object.GetScene().ReleaseRoot(object));
    object.SetSceneRecursive(scene);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    // Only roots can be moved, so a child takes its whole hierarchy along.
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    MoveGameObjectToScene(*root, *_persistent);
}

void SceneManager::UnloadScene(Scene& scene) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (&scene == _persistent.get()) {
        throw InvalidOperationException("The don't-destroy-on-load scene cannot be unloaded.");
    }
    UnloadNow(scene);
}

void SceneManager::UnloadNow(Scene& scene) {
    while (scene.RootCount() > 0) {
        DestroyNow(scene.GetRoot(scene.RootCount() - 1));
    }
    auto found =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& item) { return item.get() == &scene; });
    if (found == _scenes.end()) {
        return;
    }
    // The scene leaves the list before a new active one is picked, so front() cannot be the scene
    // being unloaded. The local owner keeps it alive for the comparison and frees it on return.
    auto owned = std::move(*found);
    _scenes.erase(found);
    if (_active == owned.get()) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

// Safe to repeat: with no state change, a second call sends nothing. Each flag is set before its
// callback, so a nested call from inside the callback does not deliver it twice. A disabled
// component on a live object gets Awake but no OnEnable.
void SceneManager::Reconcile(Component& component) {
    GameObject& object = *component._gameObject;
    auto live = [&] {
        return object._activeInHierarchy && !object._destroying && !component._destroying &&
               !object.IsBeingBuilt();
    };
    if (!component._awakened && live()) {
        component._awakened = true;
        Guarded(component, [&] { component.Awake(); });
    }
    // Asks live() afresh because Awake may have deactivated or destroyed the object, in which case
    // OnEnable is not sent.
    const bool on = component._awakened && live() && component._enabled;
    if (on && !component._isOn) {
        component._isOn = true;
        if (component.ReceivesFrameCalls()) {
            Register(component);
            // Start waits for the next RunUpdate. Switching off and on before then queues the
            // component twice; the _started check there still gives it one Start.
            if (!component._started) {
                _startQueue.emplace_back(component);
            }
        }
        Guarded(component, [&] { component.OnEnable(); });
    } else if (!on && component._isOn) {
        component._isOn = false;
        Unregister(component);
        Guarded(component, [&] { component.OnDisable(); });
    }
}

void SceneManager::ReconcileSubtree(GameObject& root) {
    std::vector<Ref<GameObject>> objects;
    CollectPreOrder(root, objects);
    for (const auto& component : ComponentsOf(objects)) {
        if (Component* alive = component.Get()) {
            Reconcile(*alive);
        }
    }
}

void SceneManager::Register(Component& component) {
    component._frameSlot = _frameComponents.size();
    _frameComponents.push_back(&component);
}

// Leaves a null hole instead of erasing, since an update phase may be walking the list and the
// other components' slots must stay valid.
void SceneManager::Unregister(Component& component) {
    if (component._frameSlot != Component::NoSlot) {
        _frameComponents[component._frameSlot] = nullptr;
        component._frameSlot = Component::NoSlot;
        _frameComponentsHaveGaps = true;
    }
}

void SceneManager::QueueDestroy(GameObject& object) {
    _destroyObjects.emplace_back(object);
}

void SceneManager::QueueDestroy(Component& component) {
    _destroyComponents.emplace_back(component);
}

void SceneManager::DestroyNow(GameObject& object) {
    if (object._destroying) {
        return;
    }
    std::vector<Ref<GameObject>> objects;
    CollectPreOrder(object, objects);
    // Marking the whole subtree before any callback makes live() false throughout, so Reconcile
    // can only switch components off, and a nested DestroyNow on any of these objects returns at
    // once.
    for (const auto& item : objects) {
        item->_destroying = true;
    }
    const auto components = ComponentsOf(objects);
    for (const auto& component : components) {
        if (Component* alive = component.Get()) {
            Reconcile(*alive);
        }
    }
    // Runs as a second pass so that the OnDisable calls for the subtree come before its first
    // OnDestroy. Components that never had Awake get no OnDestroy.
    for (const auto& component : components) {
        Component* alive = component.Get();
        if (alive != nullptr && !alive->_destroying) {
            alive->_destroying = true;
            if (alive->_awakened) {
                Guarded(*alive, [&] { alive->OnDestroy(); });
            }
        }
    }
    for (const auto& item : objects) {
        if (GameObject* alive = item.Get()) {
            alive->_destroyTokenCancelled = true;
            if (alive->_destroySource) {
                // Cancelling can run code that throws; logging it here lets the remaining objects
                // still be cancelled and freed.
                try {
                    alive->_destroySource->Cancel();
                } catch (const std::exception& exception) {
                    Debug::LogException(exception, LogContext(alive));
                }
            }
        }
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object._parent) {
        auto& siblings = parent->_children;
        auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const auto& item) { return item.get() == &object; });
        // Moved out before the erase, so the object is destroyed at the end of the function, when
        // the sibling list is whole again.
        owned = std::move(*found);
        siblings.erase(found);
        parent->_transform->InvalidateSubtreeBounds();
    } else {
        owned = object._scene->ReleaseRoot(object);
    }
}

void SceneManager::DestroyComponentNow(Component& component) {
    if (component._destroying) {
        return;
    }
    // Set before Reconcile, which then sees the component as no longer live and sends OnDisable if
    // it was on.
    component._destroying = true;
    Reconcile(component);
    if (component._awakened) {
        Guarded(component, [&] { component.OnDestroy(); });
    }
    auto& components = component._gameObject->_components;
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const auto& item) { return item.get() == &component; });
    if (found != components.end()) {
        components.erase(found);
    }
}

void SceneManager::RunUpdate() {
    // Taking the queue away first means that components enabled by a Start wait for the next
    // update.
    auto starting = std::move(_startQueue);
    _startQueue.clear();
    for (const auto& item : starting) {
        Component* component = item.Get();
        if (component != nullptr && component->_isOn && !component->_started) {
            component->_started = true;
            Guarded(*component, [&] { component->Start(); });
        }
    }
    // Counted after the Starts: a component one of them enabled is in range but not yet started,
    // so it is skipped. Those enabled during the loop lie past the count. Indexing stays valid
    // when the vector grows.
    const std::size_t count = _frameComponents.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = _frameComponents[index];
        if (component != nullptr && component->_started) {
            Guarded(*component, [&] { component->Update(); });
        }
    }
}

void SceneManager::RunLateUpdate() {
    const std::size_t count = _frameComponents.size();
    for (std::size_t index = 0; index < count; ++index) {
        Component* component = _frameComponents[index];
        if (component != nullptr && component->_started) {
            Guarded(*component, [&] { component->LateUpdate(); });
        }
    }
    // Both walks are over, so slots may move now. A list of A, null, C becomes A, C, and C's slot
    // goes from 2 to 1.
    if (_frameComponentsHaveGaps) {
        std::erase(_frameComponents, nullptr);
        for (std::size_t index = 0; index < _frameComponents.size(); ++index) {
            _frameComponents[index]->_frameSlot = index;
        }
        _frameComponentsHaveGaps = false;
    }
}

void SceneManager::RunEndOfFrame() {
    // Repeats until both queues are empty, so whatever an OnDestroy queues is destroyed in the
    // same frame.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (const auto& item : components) {
            if (Component* component = item.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (const auto& item : objects) {
            if (GameObject* object = item.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

} // namespace Platform
