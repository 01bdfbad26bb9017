#pragma once

#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/GameObject.h"

namespace Companion::ObjectInjection {

// Injection into an instantiated subtree for `resolver` (the scope that
// instantiates it): every injectable component first, parents before
// children, then the scopes placed in the subtree, each a child of the
// nearest owning ancestor's (or of `resolver`), so their entry points find
// the views ready. Main thread only.
void InjectObject(Platform::GameObject& object, Platform::IObjectResolver& resolver);

} // namespace Companion::ObjectInjection
