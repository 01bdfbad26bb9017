// Addresses from server records and configuration: split, built upon and
// written for the log.

#include "Platform/Net/Uri.h"
#include "Platform/Net/UriBuilder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first newline divides the input into an address and the text to build onto it. Without
    // one, split is npos and the whole input is the address.
    const std::size_t split = text.find('\n');
    Platform::Uri uri{std::string(text.substr(0, split))};
    std::size_t seen = uri.Scheme().size() + uri.Authority().size() + uri.Host().size() + uri.Path().size() +
                       uri.Query().size() + uri.ToLogString().size();
    if (uri.IsAbsolute()) {
        Platform::UriBuilder builder(uri);
        // The npos case is handled apart because npos + 1 wraps to 0 and would use the whole input
        // again.
        const std::string_view rest =
            split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
        // For a rest of "abcde" the path gets "ab", the parameter's name is "cde" and its value
        // "abcde".
        builder.AppendPath(rest.substr(0, rest.size() / 2));
        builder.AppendQueryParameter(rest.substr(rest.size() / 2), rest);
        seen += builder.ToUri().ToLogString().size();
    }
    const std::string encoded = Platform::UriBuilder::PercentEncode(text);
    // Percent-encoding keeps a byte or turns it into three characters, so the result can't be
    // shorter than its input.
    if (encoded.size() < text.size()) {
        __builtin_trap();
    }
    return seen == static_cast<std::size_t>(-1) ? 1 : 0;
}
