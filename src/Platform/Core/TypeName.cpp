/*
 * Turns a runtime type into its short readable name, demangling it on first request and answering
 * later requests from one table guarded by a lock.
 */
#include "Platform/Core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Platform::Detail {

std::string_view DemangledShortName(const std::type_info& type) {
    static std::mutex mutex;
    // Node-based, so the stored strings never move once inserted.
    static std::unordered_map<std::type_index, std::string> names;

    const std::lock_guard lock(mutex);
    const auto found = names.find(type);
    if (found != names.end()) {
        return found->second;
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the raw mangled name is used, so the caller still gets text.
    const std::string full =
        status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    // ShortTypeName returns a view into full, so the table needs its own copy.
    const auto inserted = names.emplace(type, std::string(ShortTypeName(full)));
    return inserted.first->second;
}

} // namespace Platform::Detail
