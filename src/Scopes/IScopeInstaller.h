#pragma once

#include "Platform/Container/IInstaller.h"

namespace Companion {

// One component's registrations, added to a scope's builder while the scope
// is configured; the scopes list theirs in order.
using IScopeInstaller = Platform::IInstaller;

} // namespace Companion
