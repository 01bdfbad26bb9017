#pragma once

#include "Platform/Core/TypeName.h"

#include <functional>
#include <string_view>

namespace Companion::Veltrane {

namespace Detail {
// One object per state class; its address is the class's identity, which
// compares faster than type_info.
template <class T> inline constexpr std::string_view StateTypeName = Platform::TypeName<T>();
} // namespace Detail

// The identity of a state class, with its short name for messages.
class StateType {
public:
    template <class T> static StateType Of() { return StateType(&Detail::StateTypeName<T>); }

    std::string_view Name() const { return *_name; }
    // Stable for the process; equal for equal types.
    const void* Key() const { return _name; }

    bool operator==(const StateType& other) const { return _name == other._name; }

private:
    explicit StateType(const std::string_view* name) : _name(name) {}

    const std::string_view* _name;
};

} // namespace Companion::Veltrane

template <> struct std::hash<Companion::Veltrane::StateType> {
    std::size_t operator()(const Companion::Veltrane::StateType& type) const noexcept {
        return std::hash<const void*>()(type.Key());
    }
};
