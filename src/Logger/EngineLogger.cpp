/*
 * Turns a levelled message into one entry of the engine's log. Log drops what lies below the set
 * level, maps the level to an entry type, and then either passes the exception on as it is or
 * composes a text in a pooled string.
 */
#include "Logger/EngineLogger.h"

#include "Platform/Core/Exceptions.h"
#include "Platform/Log/Debug.h"
#include "Platform/Log/ExceptionDescription.h"

#include <array>
#include <string>

namespace Companion {

namespace {

// Indexed by the numeric LogLevel, so the order must follow that enum: 0 to 2 give Log, 3 Warning,
// 4 Error and 5 Exception.
constexpr std::array<Platform::LogType, 6> EntryTypes = {
    Platform::LogType::Log,     Platform::LogType::Log,   Platform::LogType::Log,
    Platform::LogType::Warning, Platform::LogType::Error, Platform::LogType::Exception,
};

Platform::LogType ToEntryType(LogLevel level) {
    // The signed value is tested before the cast to size_t, which would turn a negative level into
    // a huge index.
    const auto value = static_cast<std::int32_t>(level);
    if (value < 0 || value >= static_cast<std::int32_t>(EntryTypes.size())) {
        throw Platform::ArgumentOutOfRangeException(
            "level", std::to_string(value), "Specified argument was out of the range of valid values.");
    }
    return EntryTypes[static_cast<std::size_t>(value)];
}

} // namespace

EngineLogger::EngineLogger() : EngineLogger(Platform::Debug::DefaultLogger()) {}

EngineLogger::EngineLogger(Platform::ILogHandler& engineLog) : _engineLog(engineLog) {}

void EngineLogger::SetLogLevel(LogLevel logLevel) {
    _logLevel = logLevel;
}

bool EngineLogger::IsEnabled(LogLevel level) const {
    return level >= _logLevel;
}

void EngineLogger::Log(LogLevel level, std::string_view message, const std::exception_ptr& exception,
                       const Platform::LogContext& context) {
    // Comes before the mapping, so a dropped entry builds no text and its level is not
    // range-checked.
    if (level < _logLevel) {
        return;
    }
    const Platform::LogType type = ToEntryType(level);
    // Other contexts are not passed to the engine; they still show as the type prefix below.
    const Platform::LogContext engineContext = context.IsEngineObject ? context : Platform::LogContext();

    // Only Fatal maps to Exception. With an exception it takes this path, where message and prefix
    // are not written; without one it continues as text.
    if (exception && type == Platform::LogType::Exception) {
        _engineLog.LogException(exception, engineContext);
        return;
    }

    Platform::PooledObject<std::string> builder = _stringBuilderPool.GetPooled();
    if (context.HasObject()) {
        *builder += '[';
        *builder += context.TypeName;
        *builder += "]: ";
    }
    *builder += message;
    if (exception) {
        *builder += '\n';
        *builder += "Exception: ";
        *builder += Platform::DescribeException(exception);
    }
    _engineLog.Log(type, *builder, engineContext);
}

void EngineLogger::Dispose() {
    _stringBuilderPool.Dispose();
}

} // namespace Companion
