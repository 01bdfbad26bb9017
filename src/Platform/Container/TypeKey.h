#pragma once

// The container's identity of a type: the address of one constant per type,
// which is cheaper to hash than std::type_index and carries the short name
// that error messages show.

#include "Platform/Core/TypeName.h"

#include <string_view>

namespace Platform {

struct TypeKey {
    // Short name, as registrations are named ("ILogger").
    std::string_view Name;
    // Qualified name with template arguments, for parameter types.
    std::string_view FullName;
};

namespace Detail {
template <class T>
inline constexpr TypeKey TypeKeyOf{TypeName<T>(), TypeFromPrettyFunction(PrettyFunction<T>())};
} // namespace Detail

// The key of T; the same address in every translation unit.
template <class T> constexpr const TypeKey* KeyOf() {
    return &Detail::TypeKeyOf<T>;
}

} // namespace Platform
