#pragma once

#include <optional>
#include <unordered_map>

namespace Companion {

// A one-to-one map between two distinct key types, read in either direction.
template <class TKey1, class TKey2> class IReadOnlyMap {
public:
    virtual ~IReadOnlyMap() = default;

    // The paired key; throws KeyNotFoundException for a key not present.
    virtual const TKey2& operator[](const TKey1& key) const = 0;
    virtual const TKey1& operator[](const TKey2& key) const = 0;
    // The lookups themselves, not copies.
    virtual const std::unordered_map<TKey1, TKey2>& Forward() const = 0;
    virtual const std::unordered_map<TKey2, TKey1>& Reverse() const = 0;
    virtual std::optional<TKey2> TryGet(const TKey1& key1) const = 0;
    virtual std::optional<TKey1> TryGet(const TKey2& key2) const = 0;
};

} // namespace Companion
