#pragma once

#include "Platform/Core/DateTime.h"
#include "Platform/Core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Platform {
class Sprite;
}

namespace Companion {

// One promo-code card. Ordered by remaining time, soonest expiry (or
// longest expired) first; two records are equal only when they name the
// same bonus. A plain record; main thread.
struct BonusData {
    // Description texts keyed by language, in the server's member order.
    using DescriptionEntries = std::vector<std::pair<std::string, std::string>>;

    int Id = 0;
    std::string BonusValue;
    std::string Code;
    DescriptionEntries Description;
    std::string Type;
    std::string Brand;
    std::string ActivationURL;
    std::shared_ptr<Platform::Sprite> BonusImage;
    std::string RulesURL;
    // UTC ticks (see UtcTicks).
    std::int64_t CreatedAt = 0;
    std::int64_t ExpiredAt = 0;

    // Time left until expiry by SystemClock::UtcNow(), negative once
    // expired; evaluated on each call.
    Platform::TimeSpan Duration() const;

    // Same order as comparing Duration(), without reading the clock twice;
    // bonuses expiring together are ordered by what identifies them.
    std::strong_ordering operator<=>(const BonusData& other) const { return Key() <=> other.Key(); }
    bool operator==(const BonusData& other) const { return Key() == other.Key(); }

private:
    std::tuple<const std::int64_t&, const int&, const std::string&, const std::string&, const std::int64_t&>
    Key() const {
        return std::tie(ExpiredAt, Id, Brand, Code, CreatedAt);
    }
};

} // namespace Companion
