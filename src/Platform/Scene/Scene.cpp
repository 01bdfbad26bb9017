/*
 * Holds the owning list of root objects and passes ownership in and out of it. SetParent and
 * Instantiate use AdoptRoot and ReleaseRoot to move objects between this list and a parent's
 * children.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"

#include <algorithm>

namespace Platform {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

GameObject& Scene::CreateGameObject(std::string name) {
    PLATFORM_ASSERT_MAIN_THREAD();
    GameObject& object = AdoptRoot(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
    object.RefreshActiveInHierarchy();
    _manager->ReconcileSubtree(object);
    return object;
}

// Sets the links of this object only; its descendants keep the scene they had.
GameObject& Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    object->_parent = nullptr;
    _roots.push_back(std::move(object));
    return *_roots.back();
}

// Returns null when the object is not a root here. Otherwise the caller becomes the owner, and
// dropping the result frees the object.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& object) {
    auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](const auto& root) { return root.get() == &object; });
    if (found == _roots.end()) {
        return nullptr;
    }
    auto owned = std::move(*found);
    _roots.erase(found);
    return owned;
}

} // namespace Platform
