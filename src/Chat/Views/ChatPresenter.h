#pragma once

#include "Chat/IChat.h"
#include "Chat/Views/ChatView.h"
#include "Db/ChatParameters/IChatParameters.h"
#include "Logger/ILogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "TextureProvider/ITextureProvider.h"
#include "UI/Window/WindowPresenter.h"

#include <memory>

namespace Companion {

// Joins the chat model to its view for one opening: mirrors the messages
// into the list, loads older pages as the user nears the top, keeps the
// manager's card and the keyboard lift. Main thread only.
class ChatPresenter : public WindowPresenter<IChat, ChatView> {
public:
    using Inject = Platform::Dependencies<IChatParameters, ITextureProvider, ILogger>;

    ChatPresenter(std::shared_ptr<IChatParameters> chatParameters,
                  std::shared_ptr<ITextureProvider> textureProvider, std::shared_ptr<ILogger> logger);

    void Initialize() override;

protected:
    // Fills the list from the model, follows it from now on and starts the
    // history loop; returns at once.
    Platform::Task<> AfterShowAsync(Platform::CancellationToken token) override;
    void OnDispose() override;

private:
    static Platform::Task<> LoadHistoryAsync(ChatPresenter* self, Platform::CancellationToken token);
    Platform::Task<> FillManager(Companion::ManagerData managerData, Platform::CancellationToken token);
    void MirrorChange(const Platform::CollectionChangedEvent<MessageData>& change);

    Platform::CancellationTokenSource _cancellationTokenSource;
    Platform::CompositeDisposable _disposable;
    std::shared_ptr<IChatParameters> _chatParameters;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<ITextureProvider> _textureProvider;
};

} // namespace Companion
