#include "Server/JsonText.h"

namespace Companion::JsonText::Detail {

void ThrowConversionError() {
    try {
        throw;
    } catch (const nlohmann::json::parse_error& error) {
        // Its own text quotes the input near the error ("last read: ...").
        throw JsonSerializationException("The text is not valid JSON (error at byte " +
                                         std::to_string(error.byte) + ").");
    } catch (const nlohmann::json::exception& error) {
        // Type and range errors name types and members only.
        std::string message = error.what();
        std::size_t bracket = message.find("] ");
        throw JsonSerializationException(
            "The JSON does not fit the record: " +
            (bracket == std::string::npos ? message : message.substr(bracket + 2)) + ".");
    }
}

} // namespace Companion::JsonText::Detail
