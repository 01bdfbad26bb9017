#pragma once

// Values a registration hands to its constructor or factory, by parameter name
// or by type ("topWindowRoot", "dockRoot" and "overlayRoot" are three rect
// transforms of one type, so only their names tell them apart). Each value
// keeps its type; reading it as another type is an InvalidCastException.

#include "Platform/Container/TypeKey.h"
#include "Platform/Core/Exceptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class ParameterList {
public:
    // Adds a value read by `name`. A later value of the same name replaces it.
    template <class V> void Add(std::string name, V value) {
        Replace(Entry{std::move(name), KeyOf<V>(), std::make_shared<V>(std::move(value))});
    }
    // Adds a value read by its type V (an empty name).
    template <class V> void AddByType(V value) {
        Replace(Entry{{}, KeyOf<V>(), std::make_shared<V>(std::move(value))});
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // The value named `name`, or null when there is none. Throws
    // InvalidCastException when the value is not a V; `reader` names the class
    // asking, for the message.
    template <class V> const V* TryGet(std::string_view name, std::string_view reader = {}) const {
        const Entry* entry = Find(name);
        if (entry == nullptr) {
            return nullptr;
        }
        if (entry->Type != KeyOf<V>()) {
            throw InvalidCastException("Parameter '" + std::string(name) + "'" +
                                       (reader.empty() ? std::string() : " of " + std::string(reader)) +
                                       " is " + std::string(entry->Type->Name) + ", not " +
                                       std::string(KeyOf<V>()->Name) + ".");
        }
        return static_cast<const V*>(entry->Value.get());
    }

    // The value named `name`; throws KeyNotFoundException when there is none.
    template <class V> const V& Get(std::string_view name, std::string_view reader = {}) const {
        const V* value = TryGet<V>(name, reader);
        if (value == nullptr) {
            throw KeyNotFoundException("No parameter named '" + std::string(name) + "'" +
                                       (reader.empty() ? std::string() : " for " + std::string(reader)) +
                                       ".");
        }
        return *value;
    }

    // The value added by type V, or null.
    template <class V> const V* TryGetByType() const {
        for (const Entry& entry : _entries) {
            if (entry.Name.empty() && entry.Type == KeyOf<V>()) {
                return static_cast<const V*>(entry.Value.get());
            }
        }
        return nullptr;
    }

    bool Empty() const { return _entries.empty(); }

    // Calls `visit(name, type)` for each value; the name is empty for values
    // added by type.
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const Entry& entry : _entries) {
            visit(std::string_view(entry.Name), entry.Type);
        }
    }

private:
    struct Entry {
        std::string Name;
        const TypeKey* Type;
        std::shared_ptr<const void> Value;
    };

    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : _entries) {
            if (!entry.Name.empty() && entry.Name == name) {
                return &entry;
            }
        }
        return nullptr;
    }

    void Replace(Entry entry) {
        for (Entry& existing : _entries) {
            if (existing.Name == entry.Name && (!entry.Name.empty() || existing.Type == entry.Type)) {
                existing = std::move(entry);
                return;
            }
        }
        _entries.push_back(std::move(entry));
    }

    std::vector<Entry> _entries;
};

} // namespace Platform
