// The player's script files: a line the parser cannot take is a
// FormatException naming its line, never a crash.

#include "Platform/Core/Exceptions.h"
#include "Platform/Player/Script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Platform::Script script =
            Platform::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        static_cast<void>(script);
    } catch (const Platform::FormatException&) {
    }
    return 0;
}
