#pragma once

#include "Platform/Core/DateTime.h"
#include "Platform/Core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Platform {
class Sprite;
}

namespace Companion {

// One promo-code card. Ordered by remaining time, soonest expiry (or
// longest expired) first. A plain record; main thread.
struct BonusData {
    int Id = 0;
    std::string BonusValue;
    std::string Code;
    // Description texts keyed by language.
    std::map<std::string, std::string> Description;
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

    // Same order as comparing Duration(), without reading the clock twice.
    std::strong_ordering operator<=>(const BonusData& other) const { return ExpiredAt <=> other.ExpiredAt; }
    bool operator==(const BonusData& other) const { return ExpiredAt == other.ExpiredAt; }
};

} // namespace Companion
