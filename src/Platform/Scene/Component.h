#pragma once

// A piece of behaviour on a GameObject. The object owns its components;
// hold a Ref<T> to keep one. Main thread only.
//
// Lifecycle, the same for every component. Awake, OnEnable, OnDisable and
// OnDestroy of a subtree run in component order on each object, parent
// before children; Start, Update and LateUpdate run in the order the
// components were enabled (so in component order on one object):
//   Awake       once, when the object is first active in the hierarchy
//               (for an instantiated object: after its builder has run)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, on the first frame it is enabled, before its first Update
//   Update      every frame on the update phase while enabled and active
//   LateUpdate  every frame on the late-update phase while enabled and active
//   OnDisable   each time it stops being enabled and active (also before destruction)
//   OnDestroy   once, when it is destroyed, if Awake ran
// An exception from a lifecycle call is logged and does not stop the frame.
// A component's constructor runs before it is attached: use Awake for work
// that needs the object.

#include "Platform/Async/CancellationToken.h"
#include "Platform/Scene/Object.h"
#include "Platform/Scene/Ref.h"

#include <cstddef>
#include <limits>

namespace Platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    // The behaviour flag; a disabled component gets no Update and no OnEnable.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, with OnEnable delivered.
    bool IsActiveAndEnabled() const { return _isOn; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // The object's destruction token (see GameObject).
    CancellationToken GetCancellationTokenOnDestroy() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // False for components that never do per-frame work (transforms, groups):
    // the frame does not visit them, so they get no Start, Update or LateUpdate.
    virtual bool ReceivesFrameCalls() const { return true; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend void Destroy(Component&);
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awakened = false;
    bool _started = false;
    bool _isOn = false;
    bool _destroying = false;
    bool _destroyQueued = false;
    std::size_t _frameSlot = NoSlot;
};

} // namespace Platform
