#pragma once

// The conversions behind ISerializer, on the calling thread. Records are
// written with their members in field order and no white space; reading
// follows JsonFields. A std::optional<T> target reads "null" as no value.
// Failures are JsonSerializationException without any excerpt of the text.

#include "Server/JsonSerializationException.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Companion::JsonText {

namespace Detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Rethrows the current nlohmann error in a form fit for logs.
[[noreturn]] void ThrowConversionError();

} // namespace Detail

template <class T> std::string Write(const T& value) {
    try {
        return nlohmann::ordered_json(value).dump();
    } catch (const nlohmann::json::exception&) {
        Detail::ThrowConversionError();
    }
}

template <class T> T Read(std::string_view text) {
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        if constexpr (Detail::IsOptional<T>::value) {
            if (json.is_null()) {
                return std::nullopt;
            }
            return json.get<typename T::value_type>();
        } else {
            return json.get<T>();
        }
    } catch (const nlohmann::json::exception&) {
        Detail::ThrowConversionError();
    }
}

} // namespace Companion::JsonText
