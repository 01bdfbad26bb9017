/*
 * Runs the dock's state: the active category, requests for the next screen, and a relay of unread
 * counts from the messages repository. The relay begins with Start, and Dispose ends it together
 * with the streams.
 */
#include "Dock/Dock.h"

#include "Platform/Core/Exceptions.h"

#include <fmt/format.h>

namespace Companion {

Dock::Dock(std::shared_ptr<ILogger> logger, std::shared_ptr<IMessagesRepository> messagesRepository)
    : _logger(std::move(logger)), _messagesRepository(std::move(messagesRepository)) {
    // Checks the members, not the parameters, which are already empty after the move.
    Platform::ThrowIfNull(_logger, "logger");
    Platform::ThrowIfNull(_messagesRepository, "messagesRepository");
}

Dock::~Dock() {
    // Also runs after an explicit Dispose, so disposing twice has to stay harmless.
    Dispose();
}

void Dock::ChangeItem(EDockCategory dockCategory) {
    _activeCategory.SetValue(dockCategory);
}

void Dock::CloseAll() {
    // Closing a dock that is already closed writes nothing to the property.
    if (_activeCategory.Value() != EDockCategory::None) {
        _activeCategory.SetValue(EDockCategory::None);
    }
}

void Dock::Start() {
    // A second start must not leave the first relay running: every count
    // would be published twice.
    _disposable.Dispose();
    // The handler captures this object, so the handle must be disposed before the dock is
    // destroyed.
    _disposable = _messagesRepository->UnreadCount().Subscribe([this](const int& count) {
        if (_logger->IsEnabled(LogLevel::Debug)) {
            _logger->Debug(fmt::format("Unread count changed: {0}", count), nullptr, this);
        }
        _unreadCountCommand.OnNext(count);
    });
}

void Dock::ChangeScreen(EDockCategory key) {
    // Sends the request alone; the active category stays as it is until ChangeItem or CloseAll.
    _nextWindow.OnNext(key);
}

void Dock::Dispose() {
    _activeCategory.Dispose();
    _nextWindow.Dispose();
    _unreadCountCommand.Dispose();
    _disposable.Dispose();
}

} // namespace Companion
