#include "Common/Extensions/ValueExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

std::string_view EnumExtension::ToStringExtension(ENetworkStatus networkStatus) {
    switch (networkStatus) {
    case ENetworkStatus::Online:
        return "Онлайн";
    case ENetworkStatus::Offline:
        return "Оффлайн";
    default:
        throw Platform::InvalidEnumArgumentException();
    }
}

Platform::Ref<Platform::RectTransform>
TransformExtension::AsRectTransform(Platform::Ref<Platform::Transform> transform) {
    Platform::Transform* target = transform.Get();
    if (target == nullptr) {
        throw Platform::ArgumentNullException("transform");
    }
    return Platform::Ref<Platform::RectTransform>(dynamic_cast<Platform::RectTransform*>(target));
}

} // namespace Companion
