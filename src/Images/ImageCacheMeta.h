#pragma once

#include "Common/Sql/SqlMapping.h"
#include "Platform/Core/DateTime.h"

#include <string>

namespace Companion {

// One row of the image cache's index: the entry's hash and when it was last
// written or read.
struct ImageCacheMeta {
    static constexpr std::string_view TableName = "ImageCacheMetas";

    // 64 uppercase hexadecimal digits, the entry's file name.
    std::string Key;
    Platform::DateTime LastAccessTimeUtc;

    static constexpr auto SqlMapping =
        SqlTable<ImageCacheMeta>("ImageCacheMetas", SqlPrimaryKey("Key", &ImageCacheMeta::Key),
                                 SqlColumn("LastAccessTimeUtc", &ImageCacheMeta::LastAccessTimeUtc));
};

} // namespace Companion
