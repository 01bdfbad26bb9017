/*
 * Keeps the scene tree consistent while objects are created, moved, switched on or off and queued
 * for destruction. Ownership sits in the unique_ptr lists of children or scene roots, and the raw
 * parent, scene and transform pointers have to change along with them. A new child, a new parent
 * or a new active state follows one order: links or own flag first, then the cached hierarchy
 * flags, then a reconcile call, so the manager works from finished state.
 */
#include "Platform/Scene/GameObject.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// The transform goes in first because ReplaceTransform relies on it being the front component;
// _transform is only a raw alias of that entry.
GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, so no child outlives the parent it points at.
    _children.clear();
    // Left to the implicit member destruction, components would go before children, since members
    // die in reverse order of declaration.
    _components.clear();
}

SceneManager& GameObject::Manager() const {
    return _scene->Manager();
}

void GameObject::SetActive(bool active) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
    Manager().ReconcileSubtree(*this);
}

// Reads the parent's cached flag instead of walking up, so the parent must be up to date first.
// The recursion ensures this below the starting object by setting each flag before visiting the
// children.
void GameObject::RefreshActiveInHierarchy() {
    _activeInHierarchy = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
    for (auto& child : _children) {
        child->RefreshActiveInHierarchy();
    }
}

// Instantiate flags only the root of the new subtree, so an object created deep inside a builder
// finds the flag by walking up.
bool GameObject::IsBeingBuilt() const {
    for (const GameObject* object = this; object != nullptr; object = object->_parent) {
        if (object->_beingBuilt) {
            return true;
        }
    }
    return false;
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw ArgumentOutOfRangeException("index");
    }
    return *_children[index];
}

// A linear search through the list that owns this object: the parent's children, or the scene's
// roots when there is no parent.
std::size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& item) { return item.get() == this; });
    return static_cast<std::size_t>(found - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    std::size_t current = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap around.
    index = std::min(index, siblings.size() - 1);
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts positions after the removal. Moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    SetSiblingIndex(siblings.size() - 1);
}

namespace {

// For a unit quaternion, w near 1 or -1 both mean no rotation, because q and -q describe the same
// one; hence the inner abs.
bool NearlyIdentity(const glm::quat& rotation) {
    return std::abs(std::abs(rotation.w) - 1.0f) < 1e-6f;
}

// An axis with a zero divisor keeps its value undivided, so a parent flattened to zero scale does
// not put infinities or NaN into the local scale.
glm::vec3 SafeDivide(glm::vec3 value, glm::vec3 by) {
    for (int axis = 0; axis < 3; ++axis) {
        if (by[axis] != 0.0f) {
            value[axis] /= by[axis];
        }
    }
    return value;
}

} // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (parent == _parent) {
        return;
    }
    // Checked before anything is changed, so a rejected call leaves the tree as it was. A null
    // parent skips the loop.
    for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw InvalidOperationException(
                "An object cannot become a child of itself or of its descendants.");
        }
    }

    // These world values depend on the old parent chain and must be read before the links below
    // change.
    const glm::vec3 worldPosition = _transform->Position();
    const glm::quat oldParentRotation =
        _parent != nullptr ? _parent->_transform->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 oldParentScale = _parent != nullptr ? _parent->_transform->LossyScale() : glm::vec3(1.0f);

    std::unique_ptr<GameObject> owned;
    if (_parent != nullptr) {
        // Done while this object is still among the old parent's children and _parent still points
        // there.
        _parent->_transform->InvalidateSubtreeBounds();
        auto& siblings = _parent->_children;
        auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [this](const auto& item) { return item.get() == this; });
        owned = std::move(*found);
        siblings.erase(found);
    } else {
        owned = _scene->ReleaseRoot(*this);
    }
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(owned));
        // The whole subtree takes over the new parent's scene before the reconcile call, because
        // Manager() is reached through _scene.
        if (parent->_scene != _scene) {
            SetSceneRecursive(*parent->_scene);
        }
    } else {
        _scene->AdoptRoot(std::move(owned));
    }
    _transform->InvalidateSubtreeBounds();

    if (worldPositionStays) {
        const glm::quat newParentRotation =
            parent != nullptr ? parent->_transform->Rotation() : glm::quat(1, 0, 0, 0);
        const glm::vec3 newParentScale =
            parent != nullptr ? parent->_transform->LossyScale() : glm::vec3(1.0f);
        // World rotation is parent * local, so the new local rotation has to be inverse(new
        // parent) * old parent * old local. This is the part that goes in front of the old local
        // rotation.
        const glm::quat change = glm::inverse(newParentRotation) * oldParentRotation;
        // Angles stay as set unless the rotation really has to change.
        if (!NearlyIdentity(change)) {
            _transform->SetLocalEulerAngles(
                Transform::QuaternionToEuler(change * _transform->LocalRotation()));
        }
        // Worked per axis: local scale 2 under an old parent scale of 3 is 6 in the world, and
        // under a new parent scale of 2 becomes 3.
        _transform->SetLocalScale(SafeDivide(_transform->LocalScale() * oldParentScale, newParentScale));
        _transform->SetPosition(worldPosition);
    }

    RefreshActiveInHierarchy();
    Manager().ReconcileSubtree(*this);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) {
        child->SetSceneRecursive(scene);
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    // Uses new directly because the constructor is private and make_unique could not call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), *_scene));
    GameObject& child = *owned;
    child._parent = this;
    _children.push_back(std::move(owned));
    child._transform->InvalidateSubtreeBounds();
    // The constructor leaves the flag true, so a child of an inactive parent needs this to become
    // inactive before it is reconciled.
    child.RefreshActiveInHierarchy();
    Manager().ReconcileSubtree(child);
    return child;
}

// The reference is taken before the move empties the pointer, and the owner is set before
// Reconcile sees the component.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached._gameObject = this;
    _components.push_back(std::move(component));
    Manager().Reconcile(attached);
    return attached;
}

// The owner comes first because a RectTransform may look up its parent's rectangle while copying.
// The values are copied and _transform repointed before the front entry is overwritten, since that
// assignment frees the old transform.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->_gameObject = this;
    transform->CopyLocalValues(*_transform);
    _transform = transform.get();
    _components.front() = std::move(transform);
    Manager().Reconcile(*_transform);
}

// The source is created on first request. If the destruction token has already been marked
// cancelled, the new source is cancelled at once, so a late caller still gets a cancelled token.
CancellationToken GameObject::GetCancellationTokenOnDestroy() {
    if (!_destroySource) {
        _destroySource.emplace();
        if (_destroyTokenCancelled) {
            _destroySource->Cancel();
        }
    }
    return _destroySource->Token();
}

void Destroy(GameObject& object) {
    PLATFORM_ASSERT_MAIN_THREAD();
    if (object._destroyQueued || object._destroying) {
        return;
    }
    // Set before queueing, so repeated calls in the same frame queue the object once.
    object._destroyQueued = true;
    object.Manager().QueueDestroy(object);
}

void Destroy(Component& component) {
    PLATFORM_ASSERT_MAIN_THREAD();
    // The cast also matches derived transforms such as RectTransform. It comes before the flag
    // check, so a transform is refused on every call.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        throw InvalidOperationException("A transform cannot be destroyed; destroy its object instead.");
    }
    if (component._destroyQueued || component._destroying) {
        return;
    }
    component._destroyQueued = true;
    component.GetGameObject().Manager().QueueDestroy(component);
}

} // namespace Platform
