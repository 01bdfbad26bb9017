// A live chat event read the fast way must come out exactly as the JSON
// document reads it: the same record, or the same refusal.

#include "Chat/ChatMessageEventReader.h"
#include "Server/JsonSerializationException.h"
#include "Server/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Outcome {
    std::optional<Companion::ChatMessageResponseSchema> Record;
    std::string Failure;
};

template <class Read> Outcome Attempt(Read read) {
    try {
        return {read(), {}};
    } catch (const Companion::JsonSerializationException& error) {
        return {std::nullopt, error.what()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome expected =
        Attempt([&] { return Companion::JsonText::Read<Companion::ChatMessageResponseSchema>(text); });
    const Outcome actual = Attempt([&] { return Companion::ReadChatMessageEvent(text); });
    if (actual.Failure != expected.Failure || actual.Record != expected.Record) {
        std::abort();
    }
    return 0;
}
