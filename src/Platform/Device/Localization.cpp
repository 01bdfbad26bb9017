/*
 * Holds the selected locale and hands it out directly or as an already finished task; selecting
 * another only replaces the stored value and notifies nobody.
 */
#include "Platform/Device/Localization.h"

namespace Platform {
namespace {

Locale& Selected() {
    static Locale locale{"en"};
    return locale;
}

} // namespace

Task<> Localization::InitializationOperation() {
    return Task<>::CompletedTask();
}

Locale Localization::SelectedLocale() {
    return Selected();
}

Task<Locale> Localization::SelectedLocaleAsync() {
    return Task<Locale>::FromResult(Selected());
}

void Localization::SetSelectedLocale(Locale locale) {
    Selected() = std::move(locale);
}

} // namespace Platform
