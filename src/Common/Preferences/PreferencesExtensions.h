#pragma once

// Typed values on top of the three kinds IPreferences stores: booleans as
// 0/1 integers, identifiers and 64-bit integers as text, date-times as their
// tick count, and records as JSON (through the record's to_json/from_json).
// Every operation throws ArgumentNullException naming "service" for a null
// service before anything is read or written. Main thread only.

#include "Common/Preferences/Guid.h"
#include "Common/Preferences/IPreferences.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/TypeName.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Companion {

class PreferencesExtensions {
public:
    PreferencesExtensions() = delete;

    // True when the stored integer is above 0; `defaultValue` when missing.
    static bool GetBool(IPreferences* service, std::string_view key, bool defaultValue = false);
    static void SetBool(IPreferences* service, std::string_view key, bool value);

    // `defaultValue` when the key is missing or its text is not an identifier.
    static Guid GetGuid(IPreferences* service, std::string_view key, Guid defaultValue = {});
    static void SetGuid(IPreferences* service, std::string_view key, const Guid& value);

    // `defaultValue` when the key is missing or its text is not a 64-bit integer.
    static std::int64_t GetLong(IPreferences* service, std::string_view key, std::int64_t defaultValue = 0);
    static void SetLong(IPreferences* service, std::string_view key, std::int64_t value);

    // `defaultValue` itself when the key is missing; otherwise a date-time of
    // unspecified kind from the stored ticks (the default's ticks when the
    // text does not parse). Ticks outside the date-time range throw
    // ArgumentOutOfRangeException. The kind is never stored.
    static Platform::DateTime GetDateTime(IPreferences* service, std::string_view key,
                                          Platform::DateTime defaultValue = Platform::DateTime::MinValue());
    static void SetDateTime(IPreferences* service, std::string_view key, Platform::DateTime value);

    // The record stored under `key`, or `defaultValue` when the key is
    // missing or empty. Stored text that is not JSON of a T (a damaged file,
    // an older format) is logged as a warning, without its content, and reads
    // as `defaultValue`; the stored text stays as it is.
    template <class T> static T Get(IPreferences* service, std::string_view key, T defaultValue = T{}) {
        Platform::ThrowIfNull(service, "service");
        const std::string text = service->GetString(key, std::string());
        if (text.empty()) {
            return defaultValue;
        }
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception&) {
            ReportUnreadableRecord(key, Platform::TypeName<T>());
            return defaultValue;
        }
    }

    // Stores the record's JSON with SetString.
    template <class T> static void Set(IPreferences* service, std::string_view key, const T& value) {
        Platform::ThrowIfNull(service, "service");
        service->SetString(key, nlohmann::json(value).dump());
    }

private:
    static void ReportUnreadableRecord(std::string_view key, std::string_view typeName);
};

} // namespace Companion
