#pragma once

#include "Platform/Core/DateTime.h"

#include <cstdint>

namespace Companion {

// The ticks of `value` as a UTC instant, for the records that compare a
// stored time with "now": local values are converted, UTC values kept, and
// values without a zone (server texts without one) are taken as UTC.
inline std::int64_t UtcTicks(Platform::DateTime value) {
    return value.Kind() == Platform::DateTimeKind::Local ? value.ToUniversalTime().Ticks() : value.Ticks();
}

} // namespace Companion
