#pragma once

// Fire-and-forget with the application's one failure policy: a cancelled
// task ends silently, any other failure is logged at Error with the caller's
// message, the exception and the context. Main thread only; the task's
// failure is handled where its continuation runs, the main thread.

#include "Logger/ILogger.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"
#include "Platform/Log/LogContext.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Companion {

class TaskExtension {
public:
    TaskExtension() = delete;

    // Lets `task` (already running) run to its end without awaiting it; a
    // result is dropped. The logger is kept alive until the task ends; the
    // context is only named in the line, never touched.
    template <class T>
    static void ForgetIgnoreOperationCancelledException(Platform::Task<T> task,
                                                        std::shared_ptr<ILogger> logger, std::string message,
                                                        Platform::LogContext context = {}) {
        Platform::Forget(std::move(task), [logger = std::move(logger), message = std::move(message),
                                           context](std::exception_ptr exception) {
            if (logger) {
                logger->Error(message, exception, context);
            }
        });
    }

    // Calls `before` (when set) at once and returns `task` unchanged.
    template <class T>
    static Platform::Task<T> Before(Platform::Task<T> task, const std::function<void()>& before) {
        if (before) {
            before();
        }
        return task;
    }
};

} // namespace Companion
