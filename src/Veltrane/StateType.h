#pragma once

#include "Platform/Container/TypeKey.h"
#include "Platform/Core/TypeName.h"
#include "Veltrane/IExecutableState.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace Companion::Veltrane {

namespace Detail {

// What a state class is known by: its short name, its container key and how
// an object the container holds as that class becomes an executable state.
struct StateTypeInfo {
    std::string_view Name;
    const Platform::TypeKey* ContainerKey;
    // Null for a class that is not a state.
    std::shared_ptr<IExecutableState> (*AsExecutable)(const std::shared_ptr<void>& object);
};

template <class T> std::shared_ptr<IExecutableState> AsExecutableState(const std::shared_ptr<void>& object) {
    return std::static_pointer_cast<T>(object);
}

template <class T> constexpr auto AsExecutableOf() {
    using Conversion = std::shared_ptr<IExecutableState> (*)(const std::shared_ptr<void>&);
    if constexpr (std::is_convertible_v<T*, IExecutableState*>) {
        return static_cast<Conversion>(&AsExecutableState<T>);
    } else {
        return static_cast<Conversion>(nullptr);
    }
}

// One object per state class; its address is the class's identity, which
// compares faster than type_info.
template <class T>
inline constexpr StateTypeInfo StateTypeInfoOf{Platform::TypeName<T>(), Platform::KeyOf<T>(),
                                               AsExecutableOf<T>()};

} // namespace Detail

// The identity of a state class, with its short name for messages.
class StateType {
public:
    template <class T> static StateType Of() { return StateType(&Detail::StateTypeInfoOf<T>); }

    std::string_view Name() const { return _info->Name; }
    // Stable for the process; equal for equal types.
    const void* Key() const { return _info; }

    // The key under which a container registers the class itself.
    const Platform::TypeKey* ContainerKey() const { return _info->ContainerKey; }
    // `object`, which a container holds as this class, as a state; null when
    // the class is not a state.
    std::shared_ptr<IExecutableState> AsExecutable(const std::shared_ptr<void>& object) const {
        return _info->AsExecutable != nullptr && object != nullptr ? _info->AsExecutable(object) : nullptr;
    }

    bool operator==(const StateType& other) const { return _info == other._info; }

private:
    explicit StateType(const Detail::StateTypeInfo* info) : _info(info) {}

    const Detail::StateTypeInfo* _info;
};

} // namespace Companion::Veltrane

template <> struct std::hash<Companion::Veltrane::StateType> {
    std::size_t operator()(const Companion::Veltrane::StateType& type) const noexcept {
        return std::hash<const void*>()(type.Key());
    }
};
