#include "Platform/Device/Localization.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// Start-up awaits both in this order; a coroutine proves they are awaitable
// and finish without a frame.
Task<Locale> InitializeThenSelect() {
    co_await Localization::InitializationOperation();
    Locale locale = co_await Localization::SelectedLocaleAsync();
    co_return locale;
}

TEST(Localization, InitializationAndSelectedLocaleFinishAtOnce) {
    EXPECT_EQ(Localization::SelectedLocale(), Locale{"en"});
    Localization::SetSelectedLocale({"de-AT"});

    Task<Locale> start = InitializeThenSelect();
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(start.Result(), Locale{"de-AT"});
    Localization::SetSelectedLocale({"en"});
}

} // namespace
} // namespace Platform
