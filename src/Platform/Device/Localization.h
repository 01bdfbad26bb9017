#pragma once

#include "Platform/Async/Task.h"

#include <string>

namespace Platform {

// A locale by its identifier ("en", "de-AT").
struct Locale {
    std::string identifier;

    friend bool operator==(const Locale&, const Locale&) = default;
};

// Stand-in for the engine's localisation system: the app ships one language,
// so there are no string tables to load and both waits finish at once. The
// awaitable shape stays so start-up code keeps its order when tables arrive.
//
// Main thread only.
class Localization {
public:
    // Finishes when the localisation system is ready.
    static Task<> InitializationOperation();
    // The locale in use: "en" unless the player chose another.
    static Locale SelectedLocale();
    // Finishes with the selected locale once it is loaded.
    static Task<Locale> SelectedLocaleAsync();

    static void SetSelectedLocale(Locale locale);
};

} // namespace Platform
