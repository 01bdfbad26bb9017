#pragma once

#include "FeedWindow/FeedItem.h"
#include "Platform/Scene/GameObject.h"
#include "Server/FeedSchema.h"

#include <functional>

namespace Companion {

// Makes the card of one feed item as the last child of `parent`.
using FeedItemFactory = std::function<FeedItem&(const FeedSchema& schema, Platform::GameObject& parent)>;

} // namespace Companion
