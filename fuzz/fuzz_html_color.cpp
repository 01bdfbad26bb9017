// Partner accent colours as the server writes them.

#include "Services/PartnersService/HtmlColor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto color =
        Companion::HtmlColor::TryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (color) {
        for (int channel = 0; channel < 4; ++channel) {
            const float value = (*color)[channel];
            // The range test is negated so that NaN traps too: every ordered comparison with NaN
            // is false, so testing for below 0 or above 1 would let it pass.
            if (!(value >= 0.0F && value <= 1.0F)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
