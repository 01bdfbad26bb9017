#pragma once

#include "Platform/Core/Exceptions.h"

#include <exception>
#include <string>

namespace Companion {

// A load that failed for a reason of the texture provider's own, such as a
// server that answered without an image.
class TextureProviderException : public Platform::Exception {
public:
    explicit TextureProviderException(const std::string& message, std::exception_ptr innerException = nullptr)
        : Platform::Exception(message), _innerException(std::move(innerException)) {}

    const std::exception_ptr& InnerException() const { return _innerException; }
    std::string_view TypeName() const override { return "TextureProviderException"; }

private:
    std::exception_ptr _innerException;
};

} // namespace Companion
