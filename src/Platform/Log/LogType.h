#pragma once

#include <string_view>

namespace Platform {

// The kinds of entry the engine's log knows.
enum class LogType {
    Log,
    Warning,
    Error,
    Exception,
};

// "Log", "Warning", "Error" or "Exception".
constexpr std::string_view LogTypeName(LogType type) {
    switch (type) {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

} // namespace Platform
