#pragma once

// A hash dictionary whose entries are authored with the scenes. While the
// application runs it is an ordinary std::unordered_map; its saved form is
// two parallel arrays, keys and values. OnBeforeSerialize rebuilds the arrays
// from the dictionary just before saving; OnAfterDeserialize rebuilds the
// dictionary from them right after loading and drops them. In JSON the saved
// form is {"m_keys": [...], "m_values": [...]}.
//
// Not synchronised: its owner reads it on the main thread once loaded.

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Companion {

// A value saved wrapped (the dictionary's second variant).
template <class T> struct SerializableDictionaryStorage { T data{}; };

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase : public std::unordered_map<TKey, TValue> {
public:
    using Map = std::unordered_map<TKey, TValue>;

    SerializableDictionaryBase() = default;
    // Copies every pair of `dictionary` through the indexer.
    explicit SerializableDictionaryBase(const Map& dictionary) {
        this->reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            (*this)[key] = value;
        }
    }
    virtual ~SerializableDictionaryBase() = default;
    SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase(SerializableDictionaryBase&&) noexcept = default;
    SerializableDictionaryBase& operator=(SerializableDictionaryBase&&) noexcept = default;

    // Clears this dictionary, then copies every pair of `dictionary`.
    void CopyFrom(const Map& dictionary) {
        this->clear();
        for (const auto& [key, value] : dictionary) {
            (*this)[key] = value;
        }
    }

    // The save step: the arrays become the entries in enumeration order. The
    // dictionary is left as it is.
    void OnBeforeSerialize() {
        std::vector<TKey> keys;
        std::vector<TValueStorage> values(this->size());
        keys.reserve(this->size());
        std::size_t index = 0;
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            SetValue(values, index, value);
            ++index;
        }
        _keys = std::move(keys);
        _values = std::move(values);
    }

    // The load step. A missing array or arrays of different lengths change
    // nothing (not an error). Otherwise the dictionary is rebuilt, a key met
    // twice ending with its last value, and both arrays are dropped.
    void OnAfterDeserialize() {
        if (!_keys || !_values || _keys->size() != _values->size()) {
            return;
        }
        this->clear();
        for (std::size_t index = 0; index < _keys->size(); ++index) {
            (*this)[(*_keys)[index]] = GetValue(*_values, index);
        }
        _keys.reset();
        _values.reset();
    }

    // The saved form; none from a successful load until the next save.
    const std::optional<std::vector<TKey>>& SavedKeys() const { return _keys; }
    const std::optional<std::vector<TValueStorage>>& SavedValues() const { return _values; }
    // Sets the saved form as a serializer would before OnAfterDeserialize.
    void SetSavedForm(std::optional<std::vector<TKey>> keys,
                      std::optional<std::vector<TValueStorage>> values) {
        _keys = std::move(keys);
        _values = std::move(values);
    }

    // Reads the saved form from {"m_keys": [...], "m_values": [...]} and
    // loads it. Throws nlohmann's error for elements of the wrong type.
    void FromJson(const nlohmann::json& json) {
        std::optional<std::vector<TKey>> keys;
        std::optional<std::vector<TValueStorage>> values;
        if (auto found = json.find("m_keys"); found != json.end() && !found->is_null()) {
            keys = found->template get<std::vector<TKey>>();
        }
        if (auto found = json.find("m_values"); found != json.end() && !found->is_null()) {
            values = found->template get<std::vector<TValueStorage>>();
        }
        SetSavedForm(std::move(keys), std::move(values));
        OnAfterDeserialize();
    }

protected:
    virtual void SetValue(std::vector<TValueStorage>& storage, std::size_t index, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t index) const = 0;

private:
    std::optional<std::vector<TKey>> _keys;
    std::optional<std::vector<TValueStorage>> _values;
};

// With TValueStorage left out (or equal to TValue) the values are saved as
// they are; otherwise each is saved in a new TValueStorage wrapper, which
// must derive from SerializableDictionaryStorage<TValue>.
template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
    static_assert(std::is_same_v<TValue, TValueStorage> ||
                      (std::derived_from<TValueStorage, SerializableDictionaryStorage<TValue>> &&
                       std::default_initializable<TValueStorage>),
                  "A wrapped value's storage derives from SerializableDictionaryStorage<TValue>.");

public:
    using SerializableDictionaryBase<TKey, TValue, TValueStorage>::SerializableDictionaryBase;

protected:
    void SetValue(std::vector<TValueStorage>& storage, std::size_t index, const TValue& value) override {
        if constexpr (std::is_same_v<TValue, TValueStorage>) {
            storage[index] = value;
        } else {
            TValueStorage wrapper;
            wrapper.data = value;
            storage[index] = std::move(wrapper);
        }
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, std::size_t index) const override {
        if constexpr (std::is_same_v<TValue, TValueStorage>) {
            return storage[index];
        } else {
            return storage[index].data;
        }
    }
};

} // namespace Companion
