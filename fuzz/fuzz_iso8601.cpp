// Dates from server records: read, then written and read again unchanged.

#include "Platform/Core/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed =
        Platform::DateTime::TryParseIso8601(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed) {
        const auto again = Platform::DateTime::TryParseIso8601(parsed->ToString());
        if (!again || again->Ticks() != parsed->Ticks()) {
            __builtin_trap();
        }
    }
    return 0;
}
