/*
 * Finds the date separator by taking the literal text between the first two conversions of the
 * locale's D_FMT string.
 */
#include "Utils/Culture.h"

#include <langinfo.h>

namespace Companion {

std::string CultureDateSeparator() {
    const char* format = nl_langinfo(D_FMT);
    return DateSeparatorOf(format != nullptr ? format : "");
}

std::string DateSeparatorOf(std::string_view dateFormat) {
    // The text between the first two conversions.
    const std::size_t first = dateFormat.find('%');
    if (first == std::string_view::npos || first + 2 > dateFormat.size()) {
        return "/";
    }
    std::size_t start = first + 2;
    // An E or O modifier makes the conversion three characters long: in "%Od.%Om", start becomes 3
    // and next is 4, giving ".".
    if (dateFormat[first + 1] == 'E' || dateFormat[first + 1] == 'O') {
        ++start;
    }
    const std::size_t next = dateFormat.find('%', start);
    if (next == std::string_view::npos || next == start) {
        return "/";
    }
    return std::string(dateFormat.substr(start, next - start));
}

} // namespace Companion
