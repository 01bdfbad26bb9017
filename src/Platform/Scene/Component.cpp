/*
 * Forwards component requests to the owning object; the transform and token lookups need an
 * attached component, while the enabled flag can be set earlier.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"

namespace Platform {

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before attachment, as in a constructor, the flag is only stored.
    if (_gameObject != nullptr) {
        _gameObject->Manager().Reconcile(*this);
    }
}

CancellationToken Component::GetCancellationTokenOnDestroy() const {
    return _gameObject->GetCancellationTokenOnDestroy();
}

} // namespace Platform
