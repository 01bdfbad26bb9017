#pragma once

// Making objects from a recipe. A builder fills in a fresh object (name,
// components, children); Awake and OnEnable of the whole new subtree run
// only after the builder returns, so components may read what the builder
// set. An object made this way remembers its builder and serves as a
// template: cloning re-runs the builder and copies the template root's
// name, active flag and transform values. Objects not made by a builder are
// not templates (InvalidOperationException): components hold arbitrary
// state, and copying it field by field is not something this layer can do
// soundly. If a builder throws, the half-built object is discarded without
// any lifecycle call and the exception passes on. Main thread only.

#include "Platform/Scene/GameObject.h"

#include <functional>

namespace Platform {

class Scene;

using ObjectBuilder = std::function<void(GameObject&)>;

// A new root of `scene`.
GameObject& Instantiate(const ObjectBuilder& builder, Scene& scene);
// A new last child of `parent`. With `instantiateInWorldSpace` the values the
// builder sets are taken as world values; otherwise as local ones.
GameObject& Instantiate(const ObjectBuilder& builder, GameObject& parent,
                        bool instantiateInWorldSpace = false);

// A clone of a builder-made `original` as a new root of `scene`.
GameObject& Instantiate(const GameObject& original, Scene& scene);
// A clone under `parent`; with `instantiateInWorldSpace` it keeps the
// original's world position, rotation and scale, otherwise its local ones.
GameObject& Instantiate(const GameObject& original, GameObject& parent, bool instantiateInWorldSpace = false);

} // namespace Platform
