#pragma once

// The answer to one exchange. Immutable; free to read from any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Companion {

class HttpResponse {
public:
    // Absent data gives an empty Data; absent text or error an empty text.
    HttpResponse(int statusCode, std::shared_ptr<const std::vector<std::uint8_t>> data,
                 std::optional<std::string> text, std::optional<std::string> error);
    // Copies the viewed bytes.
    HttpResponse(int statusCode, std::span<const std::uint8_t> data, std::optional<std::string> text,
                 std::optional<std::string> error);

    // A response whose Data views the bytes of its text, so a body is held
    // once (replies of up to 8 MiB).
    static HttpResponse FromBody(int statusCode, std::string body, std::string error);

    int StatusCode() const { return _statusCode; }
    std::span<const std::uint8_t> Data() const;
    const std::string& DataAsText() const { return _dataAsText; }
    // The status line's reason text when the exchange was not a success for
    // the transport, else empty.
    const std::string& Error() const { return _error; }
    // 200..299.
    bool IsSuccess() const { return _statusCode >= 200 && _statusCode <= 299; }

    // Four lines for log text; the body is given only by its number of
    // characters.
    std::string ToString() const;
    void AppendTo(std::string& text) const;

private:
    int _statusCode;
    std::shared_ptr<const std::vector<std::uint8_t>> _data;
    std::string _dataAsText;
    std::string _error;
    bool _dataIsText = false;
};

} // namespace Companion
