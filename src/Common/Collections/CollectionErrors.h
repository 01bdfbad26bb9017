#pragma once

// The errors the collection helpers share, in the dictionary's own words.

#include "Platform/Core/Exceptions.h"

#include <fmt/format.h>
#include <functional>
#include <string>
#include <type_traits>

namespace Companion::CollectionErrors {

// ArgumentException "An item with the same key has already been added.
// Key: X", the key written when it has a text form.
template <class TKey> [[noreturn]] void ThrowDuplicateKey(const TKey& key) {
    std::string message = "An item with the same key has already been added.";
    if constexpr (fmt::is_formattable<TKey>::value) {
        message += fmt::format(" Key: {}", key);
    }
    throw Platform::ArgumentException(message);
}

// KeyNotFoundException "The given key 'X' was not present in the
// dictionary.", the key written when it has a text form.
template <class TKey> [[noreturn]] void ThrowKeyNotFound(const TKey& key) {
    if constexpr (fmt::is_formattable<TKey>::value) {
        throw Platform::KeyNotFoundException(
            fmt::format("The given key '{}' was not present in the dictionary.", key));
    } else {
        throw Platform::KeyNotFoundException();
    }
}

template <class F> inline constexpr bool IsFunctionObjectWrapper = false;

template <class Signature> inline constexpr bool IsFunctionObjectWrapper<std::function<Signature>> = true;

// Whether a callable argument is absent: an empty std::function or a null
// function pointer. Lambdas and other function objects are always present.
template <class F> bool IsAbsent(const F& callable) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsFunctionObjectWrapper<F>) {
        return callable == nullptr;
    } else {
        return false;
    }
}

template <class F> void ThrowIfAbsent(const F& callable, const char* paramName) {
    if (IsAbsent(callable)) {
        throw Platform::ArgumentNullException(paramName);
    }
}

} // namespace Companion::CollectionErrors
