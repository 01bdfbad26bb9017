/*
 * Adds two common headers on top of HttpRequestBuilder::SetHeader, so calling either again
 * replaces the earlier value.
 */
#include "Server/HttpRequestBuilderExtensions.h"

#include "Platform/Core/Exceptions.h"

namespace Companion {

HttpRequestBuilder& HttpRequestBuilderExtensions::SetJsonContentType(HttpRequestBuilder* builder) {
    Platform::ThrowIfNull(builder, "builder");
    return builder->SetHeader("Content-Type", "application/json");
}

HttpRequestBuilder& HttpRequestBuilderExtensions::SetAuthorization(HttpRequestBuilder* builder,
                                                                   const std::string& tokenType,
                                                                   const std::string& accessToken) {
    Platform::ThrowIfNull(builder, "builder");
    // Both parts are checked here because the joined text always contains a space, so SetHeader's
    // own check for an empty value could not catch them.
    if (tokenType.empty()) {
        throw Platform::ArgumentException("Value cannot be null or empty", "tokenType");
    }
    if (accessToken.empty()) {
        throw Platform::ArgumentException("Value cannot be null or empty", "accessToken");
    }
    return builder->SetHeader("Authorization", tokenType + " " + accessToken);
}

} // namespace Companion
