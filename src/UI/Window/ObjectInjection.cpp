/*
 * Prepares an object tree in two complete depth-first passes, first injecting components and then
 * building scopes. Merging the passes would let a scope start before components deeper in the tree
 * or in later siblings were injected.
 */
#include "UI/Window/ObjectInjection.h"

#include "Platform/Container/IInjectable.h"
#include "Platform/Container/ScopeOwner.h"

namespace Companion::ObjectInjection {

namespace {

void InjectComponents(Platform::GameObject& object, Platform::IObjectResolver& resolver) {
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        if (auto* injectable = dynamic_cast<Platform::IInjectable*>(&object.GetComponentAt(index))) {
            injectable->Inject(resolver);
        }
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        InjectComponents(object.GetChild(index), resolver);
    }
}

void BuildScopes(Platform::GameObject& object, Platform::IObjectResolver& parent) {
    Platform::IObjectResolver* forChildren = &parent;
    for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
        if (auto* owner = dynamic_cast<Platform::ScopeOwner*>(&object.GetComponentAt(index))) {
            // Each owner on this object is built from the same parent; with several, the last
            // one's scope goes to the children. With none, the children inherit the parent's.
            forChildren = &owner->BuildScope(parent);
        }
    }
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        BuildScopes(object.GetChild(index), *forChildren);
    }
}

} // namespace

void InjectObject(Platform::GameObject& object, Platform::IObjectResolver& resolver) {
    InjectComponents(object, resolver);
    BuildScopes(object, resolver);
}

} // namespace Companion::ObjectInjection
