/*
 * Maps richer types onto the integer and string slots of IPreferences, keeping no state of its
 * own. Each setter writes the form its getter reads back, and date-times go through the 64-bit
 * integer pair. Text that fails to parse yields the default and is left in the store. Nothing here
 * calls Save, so writing to disk is left to the store or the caller.
 */
#include "Common/Preferences/PreferencesExtensions.h"

#include "Platform/Log/Debug.h"

#include <charconv>

namespace Companion {

namespace {

std::optional<std::int64_t> ParseLong(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // Requiring next to reach the end rejects trailing text such as "12abc", which from_chars
    // alone would accept as 12. A number too large for 64 bits sets error.
    if (error != std::errc() || next != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

bool PreferencesExtensions::GetBool(IPreferences* service, std::string_view key, bool defaultValue) {
    Platform::ThrowIfNull(service, "service");
    // The default travels as 1 or 0 through the same test as a stored value, so a stored negative
    // reads as false.
    return service->GetInt(key, defaultValue ? 1 : 0) > 0;
}

void PreferencesExtensions::SetBool(IPreferences* service, std::string_view key, bool value) {
    Platform::ThrowIfNull(service, "service");
    service->SetInt(key, value ? 1 : 0);
}

Guid PreferencesExtensions::GetGuid(IPreferences* service, std::string_view key, Guid defaultValue) {
    Platform::ThrowIfNull(service, "service");
    if (!service->Has(key)) {
        return defaultValue;
    }
    // A key holding an int or float passes Has, but GetString then returns empty text, which fails
    // to parse and gives the default.
    return Guid::TryParse(service->GetString(key)).value_or(defaultValue);
}

void PreferencesExtensions::SetGuid(IPreferences* service, std::string_view key, const Guid& value) {
    Platform::ThrowIfNull(service, "service");
    service->SetString(key, value.ToString());
}

std::int64_t PreferencesExtensions::GetLong(IPreferences* service, std::string_view key,
                                            std::int64_t defaultValue) {
    Platform::ThrowIfNull(service, "service");
    if (!service->Has(key)) {
        return defaultValue;
    }
    return ParseLong(service->GetString(key)).value_or(defaultValue);
}

void PreferencesExtensions::SetLong(IPreferences* service, std::string_view key, std::int64_t value) {
    Platform::ThrowIfNull(service, "service");
    service->SetString(key, std::to_string(value));
}

Platform::DateTime PreferencesExtensions::GetDateTime(IPreferences* service, std::string_view key,
                                                      Platform::DateTime defaultValue) {
    Platform::ThrowIfNull(service, "service");
    // Returning here keeps the default's own kind; going through the constructor below would turn
    // it into Unspecified.
    if (!service->Has(key)) {
        return defaultValue;
    }
    return Platform::DateTime(GetLong(service, key, defaultValue.Ticks()),
                              Platform::DateTimeKind::Unspecified);
}

void PreferencesExtensions::SetDateTime(IPreferences* service, std::string_view key,
                                        Platform::DateTime value) {
    Platform::ThrowIfNull(service, "service");
    SetLong(service, key, value.Ticks());
}

// Called from the catch block of the Get template; the message names the key and type but leaves
// out the stored text.
void PreferencesExtensions::ReportUnreadableRecord(std::string_view key, std::string_view typeName) {
    Platform::Debug::LogWarning("Preference '" + std::string(key) + "' does not hold a valid " +
                                std::string(typeName) + " record; reading the default");
}

} // namespace Companion
