#pragma once

// A node of the scene: name, active flag, parent and ordered children, and
// components (the first is always its Transform or RectTransform). The scene
// owns root objects, each object owns its children and components; everyone
// else holds a Ref<GameObject>. Objects are made by Scene::CreateGameObject,
// GameObject::CreateChild or Instantiate, and removed by Destroy. Main
// thread only.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentCast.h"
#include "Platform/Scene/Object.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Scene;
class SceneManager;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Delivers OnEnable/OnDisable to the affected subtree before returning.
    void SetActive(bool active);

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() const { return *_transform; }

    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject& GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    // Clamped to the last position.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Moves this object under `parent` (null: a root of its scene) as the
    // last child. With `worldPositionStays` its world position, rotation and
    // scale are kept (local values recomputed); otherwise its local values
    // are kept. Throws InvalidOperationException for a cycle or a parent in
    // another scene.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    // A new active child at the end of the children, with a plain Transform.
    GameObject& CreateChild(std::string name = "GameObject");

    // Constructs T with `args` and attaches it after the other components;
    // Awake and OnEnable follow at once when the object is live. Adding a
    // RectTransform replaces the plain Transform, keeping its local values.
    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T& AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    // Every component of type T on this object, in component order.
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then the descendants depth first; inactive objects
    // only with `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const { return _components.size(); }
    Component& GetComponentAt(std::size_t index) const { return *_components[index]; }

    // Cancelled when this object is destroyed, after its components'
    // OnDestroy. Work bound to the object's life passes it on.
    CancellationToken GetCancellationTokenOnDestroy();

    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroyRequested() const { return _destroyQueued; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend struct InstantiateAccess;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    GameObject(std::string name, Scene& scene);

    SceneManager& Manager() const;
    Component& Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    bool IsBeingBuilt() const;
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene& scene);
    template <class Visitor> void VisitPreOrder(bool includeInactive, Visitor&& visitor) const;

    std::string _name;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _beingBuilt = false;
    bool _destroying = false;
    bool _destroyQueued = false;
    bool _destroyTokenCancelled = false;
    std::optional<CancellationTokenSource> _destroySource;
    std::shared_ptr<const std::function<void(GameObject&)>> _builder;
};

// Marks `object` (and its subtree) for destruction at the end of the current
// frame: OnDisable, then OnDestroy, then the destruction token, then freed.
// Until then it stays usable; afterwards every Ref to it reads as none.
void Destroy(GameObject& object);
// The same for one component; a Transform cannot be destroyed on its own
// (InvalidOperationException).
void Destroy(Component& component);

// --- templates ---

template <class Visitor> void GameObject::VisitPreOrder(bool includeInactive, Visitor&& visitor) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    if (visitor(*this)) {
        return;
    }
    for (const auto& child : _children) {
        child->VisitPreOrder(includeInactive, visitor);
    }
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = ComponentCast<T>(component.get()); typed != nullptr && !component->_destroying) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = ComponentCast<T>(component.get()); typed != nullptr && !component->_destroying) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // A found component stops the walk below every later object too.
    VisitPreOrder(includeInactive, [&](const GameObject& object) {
        if (found == nullptr) {
            found = object.GetComponent<T>();
        }
        return found != nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitPreOrder(includeInactive, [&](const GameObject& object) {
        auto own = object.GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
        return false;
    });
    return found;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (!includeInactive && !object->_activeInHierarchy) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T, class... Args>
requires std::is_base_of_v<Component, T> T& GameObject::AddComponent(Args&&... args) {
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(_transform)) {
            return *existing;
        }
        auto transform = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *transform;
        ReplaceTransform(std::move(transform));
        return result;
    } else {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
}

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace Platform
