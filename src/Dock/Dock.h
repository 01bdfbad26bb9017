#pragma once

#include "Chat/IMessagesRepository.h"
#include "Dock/IDock.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

#include <memory>

namespace Companion {

// The signed-in dock's model (see IDock). Main thread only.
class Dock : public virtual IDock, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<ILogger, IMessagesRepository>;

    // Throws ArgumentNullException naming "logger" or "messagesRepository".
    Dock(std::shared_ptr<ILogger> logger, std::shared_ptr<IMessagesRepository> messagesRepository);
    ~Dock() override;
    Dock(const Dock&) = delete;
    Dock& operator=(const Dock&) = delete;

    Platform::ReadOnlyReactiveProperty<EDockCategory> ActiveCategory() const override {
        return _activeCategory.AsReadOnly();
    }
    Platform::Observable<EDockCategory> NextWindow() const override { return _nextWindow; }
    // Each unread count the relay received since Start.
    Platform::Observable<int> UnreadCountObservable() const { return _unreadCountCommand; }

    void ChangeItem(EDockCategory dockCategory) override;
    void CloseAll() override;
    void Start() override;
    void ChangeScreen(EDockCategory key) override;

    // End of the scene: ends the streams and the relay. Later calls do nothing.
    void Dispose() override;

private:
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IMessagesRepository> _messagesRepository;
    Platform::ReactiveProperty<EDockCategory> _activeCategory{EDockCategory::None};
    Platform::Subject<EDockCategory> _nextWindow;
    Platform::Subject<int> _unreadCountCommand;
    Platform::Disposable _disposable;
};

} // namespace Companion
