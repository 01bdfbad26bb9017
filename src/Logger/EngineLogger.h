#pragma once

// The one ILogger: writes to the engine's log. Everything is written until
// SetLogLevel is called. Owns its builder pool, not the engine's log.
// Main thread only; takes no lock.

#include "Logger/ILogger.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Core/StringBuilderPool.h"
#include "Platform/Log/ILogHandler.h"

namespace Companion {

class EngineLogger : public ILogger, public Platform::IDisposable {
public:
    // Writes to Platform::Debug::DefaultLogger().
    EngineLogger();
    // Writes to `engineLog`, which must outlive the logger.
    explicit EngineLogger(Platform::ILogHandler& engineLog);
    EngineLogger(const EngineLogger&) = delete;
    EngineLogger& operator=(const EngineLogger&) = delete;

    void SetLogLevel(LogLevel logLevel) override;
    bool IsEnabled(LogLevel level) const override;
    // Failures of the engine's log propagate after the builder went back.
    void Log(LogLevel level, std::string_view message, const std::exception_ptr& exception = nullptr,
             const Platform::LogContext& context = {}) override;

    // Disposes the builder pool (the scope that owns the logger calls it);
    // later log calls are not expected.
    void Dispose() override;

private:
    Platform::StringBuilderPool _stringBuilderPool;
    Platform::ILogHandler& _engineLog;
    LogLevel _logLevel = LogLevel::Verbose;
};

} // namespace Companion
