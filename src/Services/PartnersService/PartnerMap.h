#pragma once

#include "Platform/Core/Exceptions.h"
#include "Utils/Data/PartnerData.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Companion {

// Partner name -> partner, enumerated in insertion order. Names compare
// exactly; a name added twice is refused. Small (a handful of partners):
// lookups are linear. Main thread only.
class PartnerMap {
public:
    using Entry = std::pair<std::string, PartnerData>;

    // Throws ArgumentException when `name` is already there.
    void Add(std::string name, PartnerData partner) {
        if (Find(name) != nullptr) {
            throw Platform::ArgumentException("An item with the same key has already been added.", "name");
        }
        _entries.emplace_back(std::move(name), std::move(partner));
    }
    // The partner named `name`, or null.
    const PartnerData* Find(std::string_view name) const {
        for (const Entry& entry : _entries) {
            if (entry.first == name) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Companion
