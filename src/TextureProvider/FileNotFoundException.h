#pragma once

#include "Platform/Core/Exceptions.h"

#include <filesystem>
#include <string>

namespace Companion {

// A local image that is not there; FileName() is its full path.
class FileNotFoundException : public Platform::IOException {
public:
    FileNotFoundException(const std::string& message, std::filesystem::path fileName)
        : Platform::IOException(message), _fileName(std::move(fileName)) {}

    const std::filesystem::path& FileName() const { return _fileName; }
    std::string_view TypeName() const override { return "FileNotFoundException"; }

private:
    std::filesystem::path _fileName;
};

} // namespace Companion
