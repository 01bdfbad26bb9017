#pragma once

// A set of root objects that are loaded and unloaded together. Scenes are
// owned by the SceneManager; hold a Ref<Scene> to keep one across frames.
// Main thread only.

#include "Platform/Scene/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class GameObject;
class SceneManager;

class Scene final : public Object {
public:
    ~Scene() override;

    const std::string& Name() const { return _name; }
    SceneManager& Manager() const { return *_manager; }

    std::size_t RootCount() const { return _roots.size(); }
    GameObject& GetRoot(std::size_t index) const { return *_roots[index]; }
    std::vector<GameObject*> GetRootGameObjects() const;

    // A new active root object with a plain Transform, live at once.
    GameObject& CreateGameObject(std::string name = "GameObject");

private:
    friend class SceneManager;
    friend class GameObject;
    friend struct InstantiateAccess;

    Scene(std::string name, SceneManager& manager) : _name(std::move(name)), _manager(&manager) {}

    GameObject& AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);

    std::string _name;
    SceneManager* _manager;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Platform
