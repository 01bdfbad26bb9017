/*
 * The chat's model, between the presenters and the message repository. It keeps no messages of its
 * own: reading, adding and clearing all go to the repository. Keyboard moves and quick panel
 * visibility leave through two subjects, which the window's presenter forwards to the view.
 */
#pragma once

#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Stab/StabChatWindow/IStabChat.h"
#include "Stab/StabChatWindow/IStabMessagesRepository.h"

#include <functional>
#include <memory>
#include <optional>

namespace Companion {

class StabChat final : public IStabChat, public Platform::IDisposable {
public:
    // The value every identifier of a message made here takes.
    static constexpr int LocalId = 2147483647;

    using Inject = Platform::Dependencies<IStabMessagesRepository, ILogger>;

    // Throws ArgumentNullException naming "messagesRepository" or "logger".
    StabChat(std::shared_ptr<IStabMessagesRepository> messagesRepository, std::shared_ptr<ILogger> logger);

    // The repository's own list by reference, not a copy, so an observer of it sees later
    // additions.
    const Platform::ObservableList<MessageData>& Messages() const override {
        return _messagesRepository->Messages();
    }
    Platform::Observable<int> MoveChatObservable() const override { return _moveChatCommand; }
    Platform::Observable<bool> ChangeQuickMessagePanelVisibilityObservable() const override {
        return _changeQuickMessagePanelVisibilityCommand;
    }

    void SendMessage(const std::string& viewMessage) override;
    Platform::Task<> MoveChat(bool isMoveUpwards) override;
    void Clear() override { _messagesRepository->Clear(); }

    // Ends the two streams; the messages stay in the repository.
    void Dispose() override {
        _moveChatCommand.Dispose();
        _changeQuickMessagePanelVisibilityCommand.Dispose();
    }

    // The keyboard's height in screen pixels, 0 when it cannot be told
    // (the player's by default).
    void SetKeyboardMeasure(std::function<int()> measure) { _measureKeyboard = std::move(measure); }

private:
    std::shared_ptr<IStabMessagesRepository> _messagesRepository;
    std::shared_ptr<ILogger> _logger;
    Platform::Subject<int> _moveChatCommand;
    Platform::Subject<bool> _changeQuickMessagePanelVisibilityCommand;
    // The last measurement above zero, empty until there is one. It outlasts lowering the chat, so
    // a later failed measurement can fall back on it.
    std::optional<int> _keyboardSize;
    // May be set empty; MoveChat then counts the measurement as failed.
    std::function<int()> _measureKeyboard;
};

} // namespace Companion
