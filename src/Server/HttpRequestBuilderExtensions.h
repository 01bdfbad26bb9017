#pragma once

#include "Server/HttpRequestBuilder.h"

#include <string>

namespace Companion {

class HttpRequestBuilderExtensions {
public:
    HttpRequestBuilderExtensions() = delete;

    // "Content-Type: application/json". Throws ArgumentNullException
    // ("builder") for a null builder.
    static HttpRequestBuilder& SetJsonContentType(HttpRequestBuilder* builder);
    // "Authorization: <tokenType> <accessToken>". Throws
    // ArgumentNullException ("builder"), then ArgumentException "Value cannot
    // be null or empty" naming "tokenType", then naming "accessToken".
    static HttpRequestBuilder& SetAuthorization(HttpRequestBuilder* builder, const std::string& tokenType,
                                                const std::string& accessToken);
};

} // namespace Companion
