#pragma once

#include "Common/Collections/IReadOnlyMap.h"

namespace Companion {

template <class TKey1, class TKey2> class IMap : public IReadOnlyMap<TKey1, TKey2> {
public:
    // Pairs `key1` with `key2`. Throws ArgumentException (duplicate key) when
    // either key is already present, and then changes nothing.
    virtual void Add(const TKey1& key1, const TKey2& key2) = 0;
};

} // namespace Companion
