#pragma once

// A two-way map whose pairs are authored with a scene: saved as two
// parallel key lists, looked up through two dictionaries rebuilt on every
// load. A subclass fixes the two key types. Not synchronised; use it from
// one thread.

#include "Common/Collections/CollectionErrors.h"
#include "Common/Collections/IMap.h"

#include <algorithm>
#include <concepts>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Companion {

template <class TKey1, class TKey2>
requires(!std::same_as<TKey1, TKey2>) class SerializedMap : public IMap<TKey1, TKey2> {
public:
    const TKey2& operator[](const TKey1& key) const override { return Find(_forward, key); }
    const TKey1& operator[](const TKey2& key) const override { return Find(_reverse, key); }
    const std::unordered_map<TKey1, TKey2>& Forward() const override { return _forward; }
    const std::unordered_map<TKey2, TKey1>& Reverse() const override { return _reverse; }
    std::optional<TKey2> TryGet(const TKey1& key1) const override { return Lookup(_forward, key1); }
    std::optional<TKey1> TryGet(const TKey2& key2) const override { return Lookup(_reverse, key2); }

    // The pair lives only in the lookups: the saved lists keep what was
    // authored.
    void Add(const TKey1& key1, const TKey2& key2) override {
        if (_forward.contains(key1)) {
            CollectionErrors::ThrowDuplicateKey(key1);
        }
        if (_reverse.contains(key2)) {
            CollectionErrors::ThrowDuplicateKey(key2);
        }
        _forward.emplace(key1, key2);
        _reverse.emplace(key2, key1);
    }

    // The saved form, filled by the loader before OnAfterDeserialize; entry
    // i of one list pairs with entry i of the other.
    std::vector<TKey1>& Keys1() { return _keys1; }
    std::vector<TKey2>& Keys2() { return _keys2; }

    // The loader's notification after the saved form is read: rebuilds both
    // lookups from the pairs both lists have (a key repeated keeps its last
    // pair), then calls the after-load hook.
    void OnAfterDeserialize() {
        std::size_t count = std::min(_keys1.size(), _keys2.size());
        _forward.clear();
        for (std::size_t index = 0; index < count; ++index) {
            _forward[_keys1[index]] = _keys2[index];
        }
        _reverse.clear();
        for (std::size_t index = 0; index < count; ++index) {
            _reverse[_keys2[index]] = _keys1[index];
        }
        OnAfterLoad();
    }

    // The saver's notification before the saved form is written; the lists
    // are saved as authored.
    void OnBeforeSerialize() { OnBeforeSave(); }

protected:
    SerializedMap() = default;

    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}

private:
    template <class Dictionary, class Key>
    static const auto& Find(const Dictionary& dictionary, const Key& key) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) {
            CollectionErrors::ThrowKeyNotFound(key);
        }
        return found->second;
    }

    template <class Dictionary, class Key>
    static std::optional<typename Dictionary::mapped_type> Lookup(const Dictionary& dictionary,
                                                                  const Key& key) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::vector<TKey1> _keys1;
    std::vector<TKey2> _keys2;
    std::unordered_map<TKey1, TKey2> _forward;
    std::unordered_map<TKey2, TKey1> _reverse;
};

} // namespace Companion
