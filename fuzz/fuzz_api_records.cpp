// Every record the API answers with, read from the same server text. A
// conversion may refuse the text (JsonSerializationException); nothing else
// may escape, crash or leak.

#include "Server/BonusSchema.h"
#include "Server/ChatMessagePaginationSchema.h"
#include "Server/ChatMessageResponseSchema.h"
#include "Server/DeviceInfoSchema.h"
#include "Server/FeedSchema.h"
#include "Server/JsonSerializationException.h"
#include "Server/JsonText.h"
#include "Server/ManagerSchema.h"
#include "Server/NewsContentSchema.h"
#include "Server/PartnersSchema.h"
#include "Server/SignInSchema.h"
#include "Server/UnreadCountSchema.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Reads the text as T and drops the result. Only the permitted refusal is caught; any other
// exception leaves the fuzz target uncaught, which ends the process and so shows up as a finding.
template <class T> void TryRead(std::string_view text) {
    try {
        T value = Companion::JsonText::Read<T>(text);
        static_cast<void>(value);
    } catch (const Companion::JsonSerializationException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view of the fuzzer's bytes without a copy: it may hold zero bytes, has no terminator, and
    // is valid only during this call.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TryRead<std::optional<Companion::SignInSchema>>(text);
    TryRead<std::optional<Companion::ChatMessagePaginationSchema>>(text);
    TryRead<std::optional<Companion::ChatMessageResponseSchema>>(text);
    TryRead<std::optional<Companion::ManagerSchema>>(text);
    // The one record read without std::optional around it, so its conversion is handed the text's
    // top-level value directly.
    TryRead<Companion::UnreadCountSchema>(text);
    TryRead<std::optional<Companion::DeviceInfoSchema>>(text);
    // The list forms take the text as a whole array, so one input can run the element conversion
    // many times.
    TryRead<std::optional<std::vector<Companion::FeedSchema>>>(text);
    TryRead<std::optional<Companion::NewsContentSchema>>(text);
    TryRead<std::optional<std::vector<Companion::PartnersSchema>>>(text);
    TryRead<std::optional<std::vector<Companion::BonusSchema>>>(text);
    return 0;
}
