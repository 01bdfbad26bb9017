#pragma once

// Declarations of the container's types, for headers that only pass them on.

namespace Platform {

class ContainerBuilder;
class IAsyncStartable;
class IInitializable;
class IInjectable;
class IInstaller;
class IObjectResolver;
class LifetimeScope;
class ParameterList;
class ScopeOwner;
template <class T> class RegistrationBuilder;
enum class Lifetime;

} // namespace Platform
