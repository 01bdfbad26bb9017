#pragma once

// Reads one live chat event straight into its record, without building a
// JSON document first: a live message is read on the main thread, where
// the document's allocations were most of its cost. The result and every
// failure are those of JsonText::Read<ChatMessageResponseSchema>, text for
// text (the same members, the last of a repeated one, the same
// JsonSerializationException messages).

#include "Server/ChatMessageResponseSchema.h"

#include <string_view>

namespace Companion {

ChatMessageResponseSchema ReadChatMessageEvent(std::string_view text);

} // namespace Companion
