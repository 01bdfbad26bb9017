/*
 * Turns typed text into messages kept locally, and the input's focus into layout events.
 * SendMessage fills in a message and appends it to the repository, whose list is what observers
 * watch. MoveChat waits for the end of the frame, then publishes the quick panel's visibility and
 * after it the height to clear.
 */
#include "Stab/StabChatWindow/StabChat.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Device/Keyboard.h"

#include <string>
#include <utility>

namespace Companion {

StabChat::StabChat(std::shared_ptr<IStabMessagesRepository> messagesRepository,
                   std::shared_ptr<ILogger> logger)
    : _messagesRepository(std::move(messagesRepository)), _logger(std::move(logger)),
      _measureKeyboard([] { return Platform::Keyboard::Height(); }) {
    // The members are tested, not the parameters, which the moves above have already emptied.
    Platform::ThrowIfNull(_messagesRepository.get(), "messagesRepository");
    Platform::ThrowIfNull(_logger.get(), "logger");
}

void StabChat::SendMessage(const std::string& viewMessage) {
    if (viewMessage.empty()) {
        throw Platform::ArgumentException("Can not be null or empty", "viewMessage");
    }
    // As in the support chat, the user's words never reach the log: only their length.
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug("Pending message: " + std::to_string(viewMessage.size()) + " characters", nullptr,
                       this);
    }
    MessageData message;
    message.ID = LocalId;
    message.DeviceID = LocalId;
    message.ManagerID = LocalId;
    message.Sender = "mobile";
    message.MessageType = EMessageContentType::Text;
    message.Message = viewMessage;
    message.CreatedAt = Platform::SystemClock::Now().Ticks();
    // The presenter passes this flag and the next to the list's Insert when it shows the message.
    message.FreezeEndEdge = true;
    message.KeepVelocityOnCountChange = true;
    if (_logger->IsEnabled(LogLevel::Debug)) {
        _logger->Debug("Message sent: " + std::to_string(viewMessage.size()) + " characters", nullptr, this);
    }
    _messagesRepository->AddToEnd(std::move(message));
}

Platform::Task<> StabChat::MoveChat(bool isMoveUpwards) {
    co_await Platform::EndOfFrame();
    _changeQuickMessagePanelVisibilityCommand.OnNext(!isMoveUpwards);
    if (!isMoveUpwards) {
        _moveChatCommand.OnNext(0);
        co_return;
    }
    // Measured at each focus (another keyboard may be up); a failed
    // measurement (0) keeps the last good height instead of replacing it.
    const int measured = _measureKeyboard ? _measureKeyboard() : 0;
    if (measured > 0) {
        _keyboardSize = measured;
    }
    // A measurement of 900 followed by a failed one publishes 900 both times. Before the first
    // good measurement 0 goes out, the value for the resting position.
    _moveChatCommand.OnNext(_keyboardSize.value_or(0));
}

} // namespace Companion
