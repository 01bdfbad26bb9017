#pragma once

#include <string>
#include <string_view>

namespace Companion {

// The date separator of the process's time locale (LC_TIME), "/" when the
// locale's date format names none.
std::string CultureDateSeparator();

// The separator a strftime date format uses between its fields ("%d.%m.%Y"
// gives "."), "/" when there is none.
std::string DateSeparatorOf(std::string_view dateFormat);

} // namespace Companion
