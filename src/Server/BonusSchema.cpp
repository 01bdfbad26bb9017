/*
 * Parses a bonus's two optional date texts through one helper, so both dates fail in the same way.
 */
#include "Server/BonusSchema.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

namespace {

Platform::DateTime ParseDate(const std::optional<std::string>& text) {
    // Dereferencing an empty optional is undefined, so a missing text must be refused first.
    if (!text) {
        throw Platform::FormatException("The date-time text is missing.");
    }
    return Platform::DateTime::ParseIso8601(*text);
}

} // namespace

Platform::DateTime BonusSchema::CreatedAtDateTime() const {
    return ParseDate(CreatedAt);
}

Platform::DateTime BonusSchema::ExpiredAtDateTime() const {
    return ParseDate(ExpiredAt);
}

} // namespace Companion
