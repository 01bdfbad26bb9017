#pragma once

// Component forms of the provider's operations. Main thread only.

#include "Common/AssetsProvider/IAssetsProvider.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TypeName.h"
#include "Platform/Scene/Component.h"

#include <memory>
#include <string>

namespace Companion {

class AssetsProviderExtensions {
public:
    AssetsProviderExtensions() = delete;

    // The TComponent on the new object itself. Every error comes through the
    // task: a null provider (ArgumentNullException "provider"), an empty key
    // (ArgumentException "key"), and a new object without a TComponent,
    // which is released before InvalidOperationException "Cannot find
    // component of type 'T' for key 'key'" is raised.
    template <class TComponent>
    static Platform::Task<Platform::Ref<TComponent>>
    InstantiateAsync(std::shared_ptr<IAssetsProvider> provider, std::string key, Platform::Transform* parent,
                     bool instantiateInWorldSpace, Platform::CancellationToken cancellationToken = {}) {
        Platform::ThrowIfNull(provider, "provider");
        IAssetsProvider::ThrowIfEmptyKey(key);
        Platform::Task<Platform::Ref<Platform::GameObject>> instantiation =
            provider->InstantiateAsync(key, parent, instantiateInWorldSpace, cancellationToken);
        Platform::Ref<Platform::GameObject> instance = co_await instantiation;
        co_return FindOrRelease<TComponent>(*provider, instance, key);
    }

    template <class TComponent>
    static Platform::Task<Platform::Ref<TComponent>>
    InstantiateAsync(std::shared_ptr<IAssetsProvider> provider, std::string key, glm::vec3 position,
                     glm::quat rotation, Platform::Transform* parent,
                     Platform::CancellationToken cancellationToken = {}) {
        Platform::ThrowIfNull(provider, "provider");
        IAssetsProvider::ThrowIfEmptyKey(key);
        Platform::Task<Platform::Ref<Platform::GameObject>> instantiation =
            provider->InstantiateAsync(key, position, rotation, parent, cancellationToken);
        Platform::Ref<Platform::GameObject> instance = co_await instantiation;
        co_return FindOrRelease<TComponent>(*provider, instance, key);
    }

    // Releases the object that carries `instance`. Throws at the call:
    // ArgumentNullException "provider" or "instance", or ArgumentException
    // "Cannot release instance of type 'T'" for anything but a component.
    template <class T> static void ReleaseInstance(IAssetsProvider* provider, T* instance) {
        Platform::ThrowIfNull(provider, "provider");
        Platform::ThrowIfNull(instance, "instance");
        if constexpr (std::is_base_of_v<Platform::Component, T>) {
            provider->ReleaseInstance(&instance->GetGameObject());
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* component = dynamic_cast<Platform::Component*>(instance)) {
                provider->ReleaseInstance(&component->GetGameObject());
                return;
            }
            throw Platform::ArgumentException("Cannot release instance of type '" +
                                              std::string(Platform::TypeNameOf(*instance)) + "'");
        } else {
            throw Platform::ArgumentException("Cannot release instance of type '" +
                                              std::string(Platform::TypeName<T>()) + "'");
        }
    }

private:
    template <class TComponent>
    static Platform::Ref<TComponent> FindOrRelease(IAssetsProvider& provider,
                                                   const Platform::Ref<Platform::GameObject>& instance,
                                                   const std::string& key) {
        TComponent* component = instance ? instance->GetComponent<TComponent>() : nullptr;
        if (component == nullptr) {
            if (instance && !instance->IsDestroyRequested()) {
                provider.ReleaseInstance(instance.Get());
            }
            throw Platform::InvalidOperationException("Cannot find component of type '" +
                                                      std::string(Platform::TypeName<TComponent>()) +
                                                      "' for key '" + key + "'");
        }
        return Platform::Ref<TComponent>(component);
    }
};

} // namespace Companion
