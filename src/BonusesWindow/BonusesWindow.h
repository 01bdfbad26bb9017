#pragma once

#include "BonusesWindow/IBonusesWindow.h"
#include "Logger/ILogger.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Server/BonusSchema.h"
#include "Server/Client.h"
#include "Services/PartnersService/IPartnersService.h"
#include "TextureProvider/ITextureProvider.h"

#include <memory>
#include <vector>

namespace Companion {

// The bonuses tab's model (see IBonusesWindow). The loaded set is always
// Promocodes together with the bonuses the filter hides.
class BonusesWindow final : public IBonusesWindow,
                            public Platform::IDisposable,
                            public std::enable_shared_from_this<BonusesWindow> {
public:
    using Inject = Platform::Dependencies<Client, IPartnersService, ITextureProvider, ILogger>;

    // The filter's option that shows every bonus.
    static constexpr const char* AllFilter = "All";

    BonusesWindow(std::shared_ptr<Client> client, std::shared_ptr<IPartnersService> partnersService,
                  std::shared_ptr<ITextureProvider> textureProvider, std::shared_ptr<ILogger> logger);

    const Platform::ObservableList<BonusData>& Promocodes() const override { return _promocodes; }
    const Platform::ObservableList<std::string>& Filters() const override { return _filters; }
    Platform::Observable<EDockCategory> GoToChat() const override { return _gotoChat; }
    Platform::ReadOnlyReactiveProperty<bool> IsInitialized() const override {
        return _isInitialized.AsReadOnly();
    }
    Platform::ReadOnlyReactiveProperty<bool> IsNoBonusActive() const override {
        return _isNoBonusActive.AsReadOnly();
    }

    void OnPlayButtonPressed() override { _gotoChat.OnNext(EDockCategory::Chat); }
    void Filter(const std::string& filterName) override;
    // A failed request is logged and leaves an empty set (the no-bonuses
    // look); only a cancellation ends the task early. A record whose dates
    // cannot be read is skipped, one that expires before it was created
    // too; a failed picture, an unknown brand or an unreadable description
    // is patched with a warning.
    Platform::Task<> LoadBonuses(Platform::CancellationToken token) override;
    void ClearAll() override;

    void Dispose() override;

private:
    Platform::Task<BonusData> ConvertToData(BonusSchema record, std::int64_t createdAt,
                                            std::int64_t expiredAt, Platform::CancellationToken token);
    BonusData::DescriptionEntries ReadDescription(const BonusSchema& record) const;
    void ClearPromocodes();

    Platform::ObservableList<BonusData> _promocodes;
    Platform::ObservableList<std::string> _filters;
    std::shared_ptr<IPartnersService> _partnersService;
    std::shared_ptr<ITextureProvider> _textureProvider;
    Platform::Subject<EDockCategory> _gotoChat;
    Platform::ReactiveProperty<bool> _isInitialized{false};
    Platform::ReactiveProperty<bool> _isNoBonusActive{false};
    std::shared_ptr<Client> _client;
    std::vector<BonusData> _bonusesOutFilter;
    std::shared_ptr<ILogger> _logger;
};

} // namespace Companion
