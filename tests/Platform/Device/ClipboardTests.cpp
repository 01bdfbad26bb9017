/*
 * Checks that Clipboard passes text through a plugged backend and otherwise keeps it in memory.
 * The backend is static, so each test sets the one it needs first.
 */
#include "Platform/Device/Clipboard.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Clipboard, KeepsTextInMemoryByDefault) {
    Clipboard::SetBackend({});
    EXPECT_EQ(Clipboard::Text(), "");
    Clipboard::SetText("PROMO-2024");
    EXPECT_EQ(Clipboard::Text(), "PROMO-2024");
}

TEST(Clipboard, PluggedBackendReceivesAndGivesTheText) {
    std::string system = "from elsewhere";
    Clipboard::SetBackend({[&] { return system; }, [&](const std::string& text) { system = text; }});
    EXPECT_EQ(Clipboard::Text(), "from elsewhere");
    Clipboard::SetText("PROMO");
    EXPECT_EQ(system, "PROMO");

    // Unplugging also matters for lifetime: the backend's lambdas refer to the local string and
    // must not outlive it.
    Clipboard::SetBackend({});
    EXPECT_EQ(Clipboard::Text(), "");
    Clipboard::SetText("memory");
    EXPECT_EQ(system, "PROMO");
}

} // namespace
} // namespace Platform
