#pragma once

#include "Common/SerializableDictionary/SerializableDictionary.h"
#include "Db/MediaPathConfig/MediaPath.h"

#include <string>

namespace Companion {

// The videos shown by windows, by key.
class WindowToPath : public SerializableDictionary<std::string, MediaPath> {};

} // namespace Companion
