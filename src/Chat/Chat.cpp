/*
 * Runs the chat's model: it polls the manager's status, loads history, sends the user's texts and
 * tells the view how far to move for the keyboard. Start launches the poll and Close cancels it,
 * while sending has a queue and a task of its own. SendMessage queues a text and waits for the one
 * task that posts the queue in order. The coroutines hold shared_from_this, so a Chat must be
 * owned by a shared_ptr and lives until they end.
 */
#include "Chat/Chat.h"

#include "Common/Extensions/TaskExtension.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Core/DateTime.h"
#include "Platform/Device/Keyboard.h"
#include "Platform/Log/Debug.h"
#include "Platform/Net/TransportException.h"
#include "Server/HttpResponseException.h"
#include "Utils/Data/UtcTicks.h"

#include <fmt/format.h>

namespace Companion {

// The message stream may be null: Start then runs only the poll.
Chat::Chat(std::shared_ptr<Client> client, std::shared_ptr<IMessagesRepository> messagesRepository,
           std::shared_ptr<IChatMessagesStream> chatMessagesStream,
           std::shared_ptr<IChatParameters> chatParameters, std::shared_ptr<ILogger> logger)
    : _chatMessagesStream(std::move(chatMessagesStream)), _chatParameters(std::move(chatParameters)),
      _messagesRepository(std::move(messagesRepository)), _logger(std::move(logger)),
      _client(std::move(client)) {
    Platform::ThrowIfNull(_messagesRepository, "messagesRepository");
    Platform::ThrowIfNull(_logger, "logger");
}

Chat::~Chat() {
    Dispose();
}

void Chat::Start() {
    if (_chatMessagesStream) {
        _chatMessagesStream->Start();
    }
    // A Start without Close replaces the running poll instead of adding one.
    Close();
    // Each Start needs a new source, because a cancelled one stays cancelled.
    _cancellationTokenSource.emplace();
    TaskExtension::ForgetIgnoreOperationCancelledException(
        UpdateManagerStatusAsync(_cancellationTokenSource->Token()), _logger,
        "Error while updating manager status", this);
}

// Cancelling comes first so that the running poll is told to stop before its source goes. The
// reset makes a second Close do nothing.
void Chat::Close() {
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource->Dispose();
        _cancellationTokenSource.reset();
    }
}

// Fetches, publishes and waits in a loop until the token is cancelled. An exception leaves the
// loop, so after a failed request the status stays as last published until Start is called again.
Platform::Task<> Chat::UpdateManagerStatusAsync(Platform::CancellationToken token) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    while (!token.IsCancellationRequested()) {
        Platform::Task<std::optional<ManagerSchema>> fetching = _client->GetManagerInfo(token);
        std::optional<ManagerSchema> manager = co_await fetching;
        // A reply without an online time is not published, not even in part.
        if (!manager || !manager->OnlineTime) {
            throw Platform::InvalidDataException("The manager's reply has no online time.");
        }
        Companion::ManagerData data;
        data.Id = manager->Id;
        data.Username = manager->Username.value_or(std::string());
        data.Fullname = manager->Fullname.value_or(std::string());
        data.ThumbnailUrl = manager->ThumbnailUrl.value_or(std::string());
        data.OnlineDate = UtcTicks(Platform::DateTime::ParseIso8601(*manager->OnlineTime));
        data.IsOnline = manager->IsOnline;
        _managerData.SetValue(std::move(data));
        // The parameter is in minutes and the delay in seconds: 2 becomes 120.
        const double delaySeconds =
            static_cast<double>(_chatParameters->ManagerStatusRequestDelayMinutes()) * 60.0;
        Platform::Task<> waiting = Platform::Delay(delaySeconds, Platform::DelayType::DeltaTime, token);
        co_await waiting;
    }
}

// Moving up hides the quick message panel and sends the keyboard's height; moving down shows the
// panel and sends 0. Both commands go out after the end of the current frame.
Platform::Task<> Chat::MoveChat(bool isMoveUpwards) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    Platform::Task<> frameEnd = Platform::EndOfFrame();
    co_await frameEnd;
    _changeQuickMessagePanelVisibilityCommand.OnNext(!isMoveUpwards);
    if (!isMoveUpwards) {
        _moveChatCommand.OnNext(0);
        co_return;
    }
    // The height is read on the first move up and kept for later ones.
    if (!_keyboardSize) {
        _keyboardSize = CalculateKeyboardSize();
    }
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(fmt::format("Keyboard size is: {0}", *_keyboardSize), nullptr, this);
    }
    _moveChatCommand.OnNext(*_keyboardSize);
}

// A height that cannot be read is logged and counts as 0, so MoveChat still completes.
int Chat::CalculateKeyboardSize() const {
    try {
        return Platform::Keyboard::Height();
    } catch (const std::exception& exception) {
        Platform::Debug::LogException(exception);
        return 0;
    }
}

Platform::Task<bool> Chat::TryLoadHistory(Platform::CancellationToken token) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    _logger->Debug("Loading history", nullptr, this);
    Platform::Task<bool> loading = _messagesRepository->TryLoadMoreAsync(token);
    const bool loaded = co_await loading;
    // Reading follows only a successful load. If it fails, the caller gets that exception in place
    // of true.
    if (loaded) {
        _logger->Debug("Reading messages", nullptr, this);
        Platform::Task<> reading = _messagesRepository->ReadMessagesAsync(token);
        co_await reading;
    }
    co_return loaded;
}

void Chat::LastVisibleItemUpdated(int itemIndex) {
    _messagesRepository->LastSeenMessageUpdated(itemIndex);
}

// The first caller starts a run of the queue and later ones join it. If B is sent while A is being
// posted, B is only queued, and both calls complete when the run ends, not when their own text is
// through.
Platform::Task<> Chat::SendMessage(std::string viewMessage, Platform::CancellationToken token) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    if (viewMessage.empty()) {
        throw Platform::ArgumentException("Can not be null or empty", "viewMessage");
    }
    // The text is the user's own; only its length is logged.
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(fmt::format("Pending message: {0} characters", viewMessage.size()), nullptr, this);
    }
    _messagesQueue.push_back(std::move(viewMessage));
    if (!_handleMessagesQueueTask) {
        ++_handleMessagesQueueRun;
        _handleMessagesQueueTask = HandleMessagesQueueAsync(token);
    }
    // The run's number and a copy of its task are kept because the members may change during the
    // wait. Say A and B wait for run 1: A resumes first, clears the task, and a new text starts
    // run 2. B then finds 1 against 2 and leaves the new task alone.
    const int run = _handleMessagesQueueRun;
    Platform::Task<> sending = *_handleMessagesQueueTask;
    std::exception_ptr failure;
    try {
        co_await sending;
    } catch (...) {
        // The exception is held so that the finished task is cleared after a failure too;
        // otherwise the next text would join a run that is already over.
        failure = std::current_exception();
    }
    if (run == _handleMessagesQueueRun) {
        _handleMessagesQueueTask.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

namespace {

// Posting a text is tried this many times in all when it fails on the way
// (transport, 5xx, 429), waiting 1 s, 2 s, 4 s ... between the attempts.
constexpr int MaxSendAttempts = 4;
constexpr double FirstRetryDelaySeconds = 1.0;

enum class SendFailureKind {
    // The server refused the text itself: sending it again cannot help.
    Refused,
    // The way there failed: the same text may well go through later.
    Transient,
    // Anything else (a reply that cannot be read, say): not retried here.
    Other,
};

// Rethrows the stored exception to sort it by type. For example, 503 is Transient, 404 is Refused
// and 302 is Other.
SendFailureKind Classify(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpResponseException& exception) {
        const int status = exception.StatusCode();
        // Request timeout (408) and too many requests (429) are 4xx codes that can pass with time,
        // so they are tested before the general 4xx case.
        if (status == 408 || status == 429 || status >= 500) {
            return SendFailureKind::Transient;
        }
        return status >= 400 ? SendFailureKind::Refused : SendFailureKind::Other;
    } catch (const Platform::TransportException&) {
        return SendFailureKind::Transient;
    } catch (...) {
        return SendFailureKind::Other;
    }
}

} // namespace

// Posts the front text until the queue is empty or the token is cancelled. A text that used up its
// attempts ends the run but keeps its place: if A failed and the user then sends B, the new run
// posts A again, with a fresh count, and then B.
Platform::Task<> Chat::HandleMessagesQueueAsync(Platform::CancellationToken token) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    int attempt = 1;
    while (!_messagesQueue.empty() && !token.IsCancellationRequested()) {
        // The text leaves the queue once the server has taken it or refused
        // it; a text that failed on the way stays first, so the order holds.
        std::exception_ptr failure;
        try {
            Platform::Task<> sending = SendMessageInternal(_messagesQueue.front(), token);
            co_await sending;
            attempt = 1;
            continue;
        } catch (const Platform::OperationCanceledException&) {
            // A cancellation says nothing about the text, so it ends the run without being
            // classified or retried.
            throw;
        } catch (...) {
            // The exception is carried out of the handler because co_await is not allowed inside a
            // catch block, and the retry has to wait.
            failure = std::current_exception();
        }
        const SendFailureKind kind = Classify(failure);
        if (kind == SendFailureKind::Refused) {
            // Only the status is logged: the text is the user's own.
            int status = 0;
            // One handler is enough: Classify returns Refused only for an HttpResponseException.
            try {
                std::rethrow_exception(failure);
            } catch (const HttpResponseException& exception) {
                status = exception.StatusCode();
            }
            _logger->Warning(fmt::format("The server refused a message (status {0}); it is dropped", status),
                             nullptr, this);
            _messagesQueue.pop_front();
            attempt = 1;
            continue;
        }
        if (kind == SendFailureKind::Other || attempt >= MaxSendAttempts) {
            std::rethrow_exception(failure);
        }
        // The shift doubles the wait: attempts 1, 2 and 3 give 1, 2 and 4 seconds, 7 in all. A
        // fourth failure has already been thrown above. The count is raised only after the delay
        // has been worked out from it.
        const double delaySeconds = FirstRetryDelaySeconds * static_cast<double>(1 << (attempt - 1));
        ++attempt;
        Platform::Task<> waiting =
            Platform::Delay(delaySeconds, Platform::DelayType::UnscaledDeltaTime, token);
        co_await waiting;
    }
}

// The text is taken by value, because the queue's own copy is removed while this one is still
// needed for the log.
Platform::Task<> Chat::SendMessageInternal(std::string message, Platform::CancellationToken token) {
    std::shared_ptr<Chat> keepAlive = shared_from_this();
    Platform::Task<std::optional<ChatMessageResponseSchema>> posting =
        _client->SendChatMessageAsync(message, token);
    std::optional<ChatMessageResponseSchema> reply = co_await posting;
    // The text leaves the queue as soon as the server has taken it, before its record is stored,
    // so a failure in storing cannot post it twice.
    _messagesQueue.pop_front();
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug(fmt::format("Message sent: {0} characters", message.size()), nullptr, this);
    }
    // The text still counts as sent; it is just not added to the repository here.
    if (!reply) {
        _logger->Warning("The server answered a sent message without its record", nullptr, this);
        co_return;
    }
    Platform::Task<> adding = _messagesRepository->AddToEnd(std::move(*reply), token, true);
    co_await adding;
}

// The poll is cancelled before _managerData, to which it publishes, is disposed. The flag makes
// the destructor's call harmless after an explicit Dispose.
void Chat::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    Close();
    _moveChatCommand.Dispose();
    _changeQuickMessagePanelVisibilityCommand.Dispose();
    _managerData.Dispose();
}

} // namespace Companion
