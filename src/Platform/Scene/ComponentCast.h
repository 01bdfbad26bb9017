#pragma once

// dynamic_cast of a component, remembered per class: where a T lies in an
// object of a given most-derived class never changes, while the library's
// cast compares type names base by base, which layout and GetComponent
// would pay thousands of times a frame. A null component gives null.

#include "Platform/Scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace Platform {

namespace Detail {

inline constexpr std::ptrdiff_t NoCast = std::numeric_limits<std::ptrdiff_t>::min();

// The offset of the T inside `component` from its Component part, or NoCast.
template <class T> std::ptrdiff_t ComponentCastOffset(const Component& component) {
    // A small direct-mapped table per thread (components live on the main
    // thread anyway): a miss casts and takes the slot.
    struct Slot {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = NoCast;
    };
    constexpr std::size_t Slots = 64;
    thread_local Slot table[Slots];
    const std::type_info* type = &typeid(component);
    Slot& slot = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) % Slots];
    if (slot.Type != type) {
        const auto* typed = dynamic_cast<const T*>(&component);
        slot.Type = type;
        slot.Offset = typed == nullptr
                          ? NoCast
                          : reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&component);
    }
    return slot.Offset;
}

} // namespace Detail

template <class T> T* ComponentCast(Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    const std::ptrdiff_t offset = Detail::ComponentCastOffset<std::remove_const_t<T>>(*component);
    return offset == Detail::NoCast ? nullptr
                                    : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace Platform
