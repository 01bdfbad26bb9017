#pragma once

// Short class names for asset keys and log prefixes: the name without its
// namespace, enclosing classes or template arguments ("Task" for
// Platform::Task<int>). Free to use from any thread.

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Platform {

namespace Detail {

// Cuts a qualified name down to its last component, dropping template
// arguments and anything nested in brackets or parentheses.
constexpr std::string_view ShortTypeName(std::string_view qualified) {
    std::size_t start = 0;
    std::size_t end = std::string_view::npos;
    int depth = 0;
    for (std::size_t index = 0; index < qualified.size(); ++index) {
        const char character = qualified[index];
        if (character == '<' || character == '(' || character == '[') {
            if (depth == 0 && end == std::string_view::npos && character == '<') {
                end = index;
            }
            ++depth;
        } else if (character == '>' || character == ')' || character == ']') {
            --depth;
        } else if (depth == 0 && character == ':' && index + 1 < qualified.size() &&
                   qualified[index + 1] == ':') {
            start = index + 2;
            end = std::string_view::npos;
            ++index;
        }
    }
    if (end == std::string_view::npos || end < start) {
        end = qualified.size();
    }
    return qualified.substr(start, end - start);
}

template <class T> constexpr std::string_view PrettyFunction() {
    return __PRETTY_FUNCTION__;
}

// The "T = ..." part of GCC's and Clang's pretty function text.
constexpr std::string_view TypeFromPrettyFunction(std::string_view pretty) {
    constexpr std::string_view marker = "T = ";
    const std::size_t begin = pretty.find(marker);
    if (begin == std::string_view::npos) {
        return pretty;
    }
    std::size_t index = begin + marker.size();
    int depth = 0;
    for (; index < pretty.size(); ++index) {
        const char character = pretty[index];
        if (character == '<' || character == '(' || character == '[') {
            ++depth;
        } else if (character == '>' || character == ')') {
            --depth;
        } else if (character == ']') {
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (character == ';' && depth == 0) {
            break;
        }
    }
    return pretty.substr(begin + marker.size(), index - begin - marker.size());
}

// Demangled, cached once per type; the view stays valid for the process.
std::string_view DemangledShortName(const std::type_info& type);

} // namespace Detail

// The static short name of T, computed at compile time.
template <class T> constexpr std::string_view TypeName() {
    return Detail::ShortTypeName(Detail::TypeFromPrettyFunction(Detail::PrettyFunction<T>()));
}

// The short name of the object's most derived type (its static type when T
// is not polymorphic). Any thread; the view lives as long as the process.
template <class T> std::string_view TypeNameOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return Detail::DemangledShortName(typeid(object));
    } else {
        return TypeName<T>();
    }
}

} // namespace Platform
