/*
 * Runs a builder on a fresh object that is already placed in the scene, then reconciles the
 * finished subtree in one go. The public overloads only choose the scene, parent and builder;
 * Build does the work for new objects and clones alike. While the builder runs, the root carries
 * _beingBuilt, which is cleared just before the final reconcile. A failure at any step inside the
 * try block removes the object again.
 */
#include "Platform/Scene/Instantiate.h"

#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"

#include <memory>

namespace Platform {

struct InstantiateAccess {
    static GameObject& Build(std::shared_ptr<const ObjectBuilder> builder, Scene& scene, GameObject* parent,
                             bool instantiateInWorldSpace, const GameObject* original) {
        PLATFORM_ASSERT_MAIN_THREAD();
        ThrowIfNull(builder, "builder");
        // An empty std::function is refused here, before any object exists that would need
        // discarding.
        if (!*builder) {
            throw ArgumentNullException("builder");
        }
        auto owned = std::unique_ptr<GameObject>(new GameObject("GameObject", scene));
        GameObject& object = *owned;
        object._beingBuilt = true;
        // Placed before the builder runs, so it already sees its parent's rectangle.
        const bool placeUnderParent = parent != nullptr && !instantiateInWorldSpace;
        if (placeUnderParent) {
            object._parent = parent;
            // The parent's scene is used and the link is made by hand rather than through
            // SetParent, which would also reconcile.
            object._scene = parent->_scene;
            parent->_children.push_back(std::move(owned));
            object._transform->InvalidateSubtreeBounds();
        } else {
            scene.AdoptRoot(std::move(owned));
        }
        object.RefreshActiveInHierarchy();
        try {
            (*builder)(object);
            // Stored only after the builder has returned, because the move empties the pointer it
            // was called through. From here on the new object can itself be cloned.
            object._builder = std::move(builder);
            if (original != nullptr) {
                object._name = original->_name;
                object._activeSelf = original->_activeSelf;
                // A world-space clone first becomes a sibling of the original, so the copied local
                // values give the same world placement. The SetParent call below then converts
                // them to the requested parent. A root original needs no such step, as its local
                // values are already world values.
                if (instantiateInWorldSpace && original->_parent != nullptr) {
                    object.SetParent(original->_parent, false);
                }
                object._transform->CopyLocalValues(*original->_transform);
            }
            if (parent != nullptr && instantiateInWorldSpace) {
                object.SetParent(parent, true);
            }
        } catch (...) {
            // Frees the object, so the reference is dead afterwards and only the rethrow may
            // follow.
            Discard(object);
            throw;
        }
        // The active flag may have been copied directly from the original, without SetActive, so
        // the cached hierarchy flags are recomputed before the reconcile.
        object.RefreshActiveInHierarchy();
        object._beingBuilt = false;
        object.Manager().ReconcileSubtree(object);
        return object;
    }

    // Nothing in a half-built subtree has been awakened, so it goes without
    // lifecycle calls.
    static void Discard(GameObject& object) {
        // Looks at the current parent, not the requested one, because the failure may come after a
        // SetParent call has moved the object.
        if (GameObject* parent = object._parent) {
            std::erase_if(parent->_children, [&](const auto& child) { return child.get() == &object; });
        } else {
            // The returned unique_ptr is dropped at once, which frees the object.
            object._scene->ReleaseRoot(object);
        }
    }

    // Clones share the builder rather than copying it, and Build stores it in them too, so a clone
    // can be cloned in turn.
    static std::shared_ptr<const ObjectBuilder> BuilderOf(const GameObject& original) {
        if (!original._builder) {
            throw InvalidOperationException("Only objects made by Instantiate from a builder can be cloned.");
        }
        return original._builder;
    }
};

GameObject& Instantiate(const ObjectBuilder& builder, Scene& scene) {
    // The builder is copied to the heap, so the new object can keep it after the caller's own is
    // gone.
    return InstantiateAccess::Build(std::make_shared<const ObjectBuilder>(builder), scene, nullptr, false,
                                    nullptr);
}

GameObject& Instantiate(const ObjectBuilder& builder, GameObject& parent, bool instantiateInWorldSpace) {
    return InstantiateAccess::Build(std::make_shared<const ObjectBuilder>(builder), parent.GetScene(),
                                    &parent, instantiateInWorldSpace, nullptr);
}

GameObject& Instantiate(const GameObject& original, Scene& scene) {
    return InstantiateAccess::Build(InstantiateAccess::BuilderOf(original), scene, nullptr, false, &original);
}

GameObject& Instantiate(const GameObject& original, GameObject& parent, bool instantiateInWorldSpace) {
    return InstantiateAccess::Build(InstantiateAccess::BuilderOf(original), parent.GetScene(), &parent,
                                    instantiateInWorldSpace, &original);
}

} // namespace Platform
