/*
 * Holds a reply either as separate bytes and text or, through FromBody, as one string serving both
 * purposes. The _dataIsText flag tells Data which storage to read.
 */
#include "Server/HttpResponse.h"

#include "Server/HttpRequest.h"

namespace Companion {

HttpResponse::HttpResponse(int statusCode, std::shared_ptr<const std::vector<std::uint8_t>> data,
                           std::optional<std::string> text, std::optional<std::string> error)
    : _statusCode(statusCode), _data(std::move(data)), _dataAsText(std::move(text).value_or("")),
      _error(std::move(error).value_or("")) {}

HttpResponse::HttpResponse(int statusCode, std::span<const std::uint8_t> data,
                           std::optional<std::string> text, std::optional<std::string> error)
    : HttpResponse(statusCode, std::make_shared<const std::vector<std::uint8_t>>(data.begin(), data.end()),
                   std::move(text), std::move(error)) {}

// The null pointer selects the shared-pointer constructor, so the body is stored once instead of
// being copied into a byte vector.
HttpResponse HttpResponse::FromBody(int statusCode, std::string body, std::string error) {
    HttpResponse response(statusCode, nullptr, std::move(body), std::move(error));
    response._dataIsText = true;
    return response;
}

std::span<const std::uint8_t> HttpResponse::Data() const {
    // The view is made anew on each call, since a stored pointer into the string could dangle
    // after the response is copied or moved. It is valid only while this response lives unchanged.
    if (_dataIsText) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(_dataAsText.data()),
                                             _dataAsText.size());
    }
    return _data ? std::span<const std::uint8_t>(*_data) : std::span<const std::uint8_t>();
}

void HttpResponse::AppendTo(std::string& text) const {
    text.append("Is success: ").append(IsSuccess() ? "True" : "False").append("\n");
    text.append("StatusCode: ").append(std::to_string(_statusCode)).append("\n");
    // Counts the characters of the text, not the bytes, so a response given bytes but no text
    // shows 0.
    text.append("Data: ").append(std::to_string(CountCharacters(_dataAsText))).append("\n");
    text.append("Error: ").append(_error);
}

std::string HttpResponse::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

} // namespace Companion
