/*
 * Loads the promo codes, turns each record into a BonusData and splits the set by brand between
 * the shown list and a hidden vector. LoadBonuses awaits the request, empties both containers,
 * starts a conversion per usable record and fills the shown list once all conversions are done. A
 * load applies no filter: everything lands in the shown list, and the no-bonus flag keeps its old
 * value until Filter runs, so Filter is to be called after a load. Filter only moves bonuses
 * between the two containers and sends no request.
 */
#include "BonusesWindow/BonusesWindow.h"

#include "Platform/Async/WhenAll.h"
#include "Platform/Core/CollectionPool.h"
#include "Platform/Core/Exceptions.h"
#include "TextureProvider/TextureProviderExtensions.h"
#include "Utils/Data/UtcTicks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Companion {

namespace {

// Lets the catch-all handlers below tell a cancellation, which they rethrow, from a real failure,
// which they log and survive.
bool IsCanceled(const std::exception_ptr& failure) {
    return Platform::Detail::IsCanceledException(failure);
}

} // namespace

BonusesWindow::BonusesWindow(std::shared_ptr<Client> client,
                             std::shared_ptr<IPartnersService> partnersService,
                             std::shared_ptr<ITextureProvider> textureProvider,
                             std::shared_ptr<ILogger> logger)
    : _partnersService(std::move(partnersService)), _textureProvider(std::move(textureProvider)),
      _client(std::move(client)), _logger(std::move(logger)) {
    // The checks read the members because the parameters have already been moved from.
    Platform::ThrowIfNull(_client, "client");
    Platform::ThrowIfNull(_partnersService, "partnersService");
    Platform::ThrowIfNull(_textureProvider, "textureProvider");
    Platform::ThrowIfNull(_logger, "logger");
}

Platform::Task<> BonusesWindow::LoadBonuses(Platform::CancellationToken token) {
    // Running conversions hold the model.
    std::shared_ptr<BonusesWindow> self = shared_from_this();
    // Lowered before the first await, so observers see the load begin. A cancelled request
    // rethrows below and leaves it false.
    _isInitialized.SetValue(false);
    std::vector<BonusSchema> records;
    try {
        Platform::Task<std::optional<std::vector<BonusSchema>>> request = _client->GetPromocodesAsync(token);
        std::optional<std::vector<BonusSchema>> reply = co_await request;
        // A reply without a value counts as an empty list, the same state a failed request leaves
        // behind.
        records = reply.value_or(std::vector<BonusSchema>{});
    } catch (...) {
        if (IsCanceled(std::current_exception())) {
            throw;
        }
        _logger->Error("Failed to load bonuses", std::current_exception(), this);
    }

    // Cleared only after the request has ended, so a cancelled request keeps the previous bonuses.
    // The hidden ones belong to the loaded set too and must go with the shown ones.
    ClearPromocodes();
    _bonusesOutFilter.clear();

    auto conversions = Platform::CollectionPool<std::vector<Platform::Task<BonusData>>>::GetPooled();
    for (BonusSchema& record : records) {
        std::int64_t createdAt = 0;
        std::int64_t expiredAt = 0;
        // Both dates are read in one try, so a single unreadable one skips the whole record.
        try {
            createdAt = UtcTicks(record.CreatedAtDateTime());
            expiredAt = UtcTicks(record.ExpiredAtDateTime());
        } catch (const Platform::FormatException&) {
            _logger->Warning("Skipped a bonus whose dates cannot be read", std::current_exception());
            continue;
        }
        // Compared as instants: an offset and "Z" may name the same moment.
        if (expiredAt < createdAt) {
            // Equal instants pass: created 12:00+02:00 and expiring 10:00Z are the same moment, so
            // that record is kept.
            continue;
        }
        // The record is moved away here, so nothing later in the loop body may read it. The ticks
        // travel along to spare a second parse.
        conversions->push_back(ConvertToData(std::move(record), createdAt, expiredAt, token));
    }
    for (const auto& [name, partner] : _partnersService->Partners()) {
        // Filters survive a reload, so a name is added only when missing. A brand that has left
        // the partners stays listed until ClearAll.
        if (std::find(_filters.begin(), _filters.end(), name) == _filters.end()) {
            _filters.Add(name);
        }
    }

    Platform::Task<std::vector<BonusData>> converting = Platform::WhenAll(std::move(*conversions));
    std::vector<BonusData> bonuses = co_await converting;
    _promocodes.AddRange(std::move(bonuses));
    // Raised last, so whoever reacts to it finds the shown list complete.
    _isInitialized.SetValue(true);
}

// Takes the record by value because the coroutine keeps it across the picture load, after the
// caller's loop has moved on.
Platform::Task<BonusData> BonusesWindow::ConvertToData(BonusSchema record, std::int64_t createdAt,
                                                       std::int64_t expiredAt,
                                                       Platform::CancellationToken token) {
    std::shared_ptr<BonusesWindow> self = shared_from_this();
    BonusData data;
    data.Id = record.Id;
    data.BonusValue = record.Title.value_or("");
    data.Code = record.Code.value_or("");
    data.Description = ReadDescription(record);
    data.Type = record.Type.value_or("");
    data.Brand = record.Brand.value_or("");
    data.ActivationURL = record.ActivationURL.value_or("");
    data.RulesURL = record.RulesURL.value_or("");
    data.CreatedAt = createdAt;
    data.ExpiredAt = expiredAt;

    const PartnerData* partner = _partnersService->Partners().Find(data.Brand);
    // An unknown brand does not drop the bonus; it only loses the logo fallback below. A record
    // without a brand is looked up under the empty name.
    if (partner == nullptr) {
        _logger->Warning("A bonus names a brand that is not a partner: " + data.Brand);
    }
    if (record.ImageURL) {
        // The Uri is built inside the try, so an exception from the address is handled like a
        // failed download.
        try {
            Platform::Task<std::shared_ptr<Platform::Sprite>> loading =
                TextureProviderExtensions::LoadSpriteAsync(_textureProvider.get(),
                                                           Platform::Uri(*record.ImageURL), {}, token);
            data.BonusImage = co_await loading;
        } catch (...) {
            if (IsCanceled(std::current_exception())) {
                throw;
            }
            _logger->Warning("Failed to load a bonus picture; the partner's logo stands in",
                             std::current_exception());
        }
    }
    if (!data.BonusImage && partner != nullptr) {
        // Looked up again: the partners may have changed during the load.
        if (const PartnerData* current = _partnersService->Partners().Find(data.Brand)) {
            data.BonusImage = current->Logo;
        }
    }
    co_return data;
}

// Turns the description, a JSON object of strings, into name and text pairs. The ordered JSON type
// keeps the keys as written: {"b":"1","a":"2"} gives b, then a, where the default type would sort
// them.
BonusData::DescriptionEntries BonusesWindow::ReadDescription(const BonusSchema& record) const {
    BonusData::DescriptionEntries entries;
    if (!record.Description) {
        _logger->Warning("A bonus has no description");
        return entries;
    }
    try {
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(*record.Description);
        if (document.is_null()) {
            _logger->Warning("A bonus has no description");
            return entries;
        }
        if (!document.is_object()) {
            // Caught by the handler just below, so a JSON array or number ends as a logged error
            // and no entries.
            throw Platform::FormatException("The description is not a JSON object.");
        }
        for (const auto& [name, value] : document.items()) {
            // get throws on a value that is not a string.
            entries.emplace_back(name, value.get<std::string>());
        }
    } catch (...) {
        _logger->Error("Failed to deserialize bonus content", std::current_exception(), this);
        // Drops the pairs read before the failure: {"a":"x","b":5} gives no entries rather than
        // only a.
        entries.clear();
    }
    return entries;
}

void BonusesWindow::Filter(const std::string& filterName) {
    // Choosing the selected option again gives an empty name: no filter.
    const bool showsAll = filterName.empty() || filterName == AllFilter;
    const auto passes = [&](const BonusData& bonus) { return showsAll || bonus.Brand == filterName; };
    // The drop-down replays its option when a view binds: when nothing would
    // move between shown and hidden, the cards are left as they are.
    if (std::all_of(_promocodes.begin(), _promocodes.end(), passes) &&
        std::none_of(_bonusesOutFilter.begin(), _bonusesOutFilter.end(), passes)) {
        _isNoBonusActive.SetValue(_promocodes.Count() == 0);
        return;
    }
    auto pooled = Platform::CollectionPool<std::vector<BonusData>>::GetPooled();
    std::vector<BonusData>& all = *pooled;
    // Hidden bonuses go first, so the order can change: with A1, B1 shown, filtering by A hides
    // B1, and showing all again gives B1, A1.
    all.insert(all.end(), _bonusesOutFilter.begin(), _bonusesOutFilter.end());
    all.insert(all.end(), _promocodes.begin(), _promocodes.end());
    // The scratch vector holds copies by now, so both containers can be emptied and refilled from
    // it.
    ClearPromocodes();
    _bonusesOutFilter.clear();
    for (BonusData& bonus : all) {
        if (passes(bonus)) {
            _promocodes.Add(std::move(bonus));
        } else {
            _bonusesOutFilter.push_back(std::move(bonus));
        }
    }
    _isNoBonusActive.SetValue(_promocodes.Count() == 0);
}

void BonusesWindow::ClearAll() {
    _filters.Clear();
    ClearPromocodes();
}

void BonusesWindow::ClearPromocodes() {
    // Counts from Count down to 1 and removes index - 1, so the unsigned index never passes below
    // zero. Three items go as 2, 1, 0, and no remaining item shifts.
    for (std::size_t index = _promocodes.Count(); index > 0; --index) {
        _promocodes.RemoveAt(index - 1);
    }
}

// Disposes the sources the model emits through; the bonus lists keep their contents.
void BonusesWindow::Dispose() {
    _gotoChat.Dispose();
    _isInitialized.Dispose();
    _isNoBonusActive.Dispose();
}

} // namespace Companion
