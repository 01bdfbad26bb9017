#pragma once

// The reading and writing rules every API record follows. Reading: an
// absent member leaves the field as it is; a member nobody declares is
// ignored; null in a string, array or optional member gives no value;
// integers, booleans and value records need a number, a boolean or an
// object (null fails). Writing: members in field order, null written as
// null. Failures are nlohmann::json exceptions.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Companion::JsonFields {

// The member `name` of `object`, or null when absent. Throws a type error
// when `object` is not an object.
inline const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) {
        throw nlohmann::json::type_error::create(
            302, "type must be object, but is " + std::string(object.type_name()), &object);
    }
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// A number as an int, a fraction cut off as nlohmann does. A number no int
// can hold (1e103) fails: converting it would be undefined.
inline int ToInt(const nlohmann::json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!(number > -2147483649.0 && number < 2147483648.0)) {
            throw nlohmann::json::out_of_range::create(406, "number overflow: " + value.dump() + " is no int",
                                                       &value);
        }
    }
    return value.get<int>();
}

inline void Read(const nlohmann::json& object, std::string_view name, int& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        field = ToInt(*member);
    }
}

inline void Read(const nlohmann::json& object, std::string_view name, bool& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        field = member->get<bool>();
    }
}

inline void Read(const nlohmann::json& object, std::string_view name, std::optional<std::string>& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        if (member->is_null()) {
            field.reset();
        } else {
            field = member->get_ref<const std::string&>();
        }
    }
}

inline void Read(const nlohmann::json& object, std::string_view name, std::optional<int>& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        if (member->is_null()) {
            field.reset();
        } else {
            field = ToInt(*member);
        }
    }
}

// A value record or an array of records (from_json of the element type).
template <class T> void ReadValue(const nlohmann::json& object, std::string_view name, T& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        member->get_to(field);
    }
}

// An array member where null reads as empty.
template <class T>
void ReadArray(const nlohmann::json& object, std::string_view name, std::vector<T>& field) {
    if (const nlohmann::json* member = Member(object, name)) {
        field.clear();
        if (!member->is_null()) {
            member->get_to(field);
        }
    }
}

template <class Json> void Write(Json& object, const char* name, const std::optional<std::string>& value) {
    if (value) {
        object[name] = *value;
    } else {
        object[name] = nullptr;
    }
}

template <class Json> void Write(Json& object, const char* name, const std::optional<int>& value) {
    if (value) {
        object[name] = *value;
    } else {
        object[name] = nullptr;
    }
}

template <class Json, class T> void Write(Json& object, const char* name, const T& value) {
    object[name] = value;
}

} // namespace Companion::JsonFields
