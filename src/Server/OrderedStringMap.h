#pragma once

// A string-to-string map that keeps insertion order; keys compare by exact,
// case-sensitive text and setting an existing key replaces its value in
// place. Small by design (headers, query parameters): lookups are linear.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Companion {

class OrderedStringMap {
public:
    using Entry = std::pair<std::string, std::string>;

    OrderedStringMap() = default;
    OrderedStringMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Set(entry.first, entry.second);
        }
    }

    void Set(std::string key, std::string value) {
        for (Entry& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(std::move(key), std::move(value));
    }

    // The value of `key`, or null.
    const std::string* Find(std::string_view key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    std::size_t Size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedStringMap&) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace Companion
