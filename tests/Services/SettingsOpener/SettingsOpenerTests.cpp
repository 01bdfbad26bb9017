/*
 * Checks that a failure to open the settings page reaches the caller as the platform's
 * not-supported exception, and that one log entry naming the opener is written on the way. The
 * failure is then repeated with the logger's level raised to Fatal.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Services/SettingsOpener/SettingsOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsOpenerTests, UnsupportedPageIsLoggedAndRaisedAgain) {
    Platform::LogCapture log;
    auto logger = std::make_shared<Companion::EngineLogger>();
    Companion::SettingsOpener opener(logger);
    EXPECT_THROW(opener.OpenSettings(), Platform::NotSupportedException);
    std::vector<Platform::LogEntry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_NE(entries[0].Message.find("Exception while opening settings"), std::string::npos);
    EXPECT_NE(entries[0].Message.find("SettingsOpener"), std::string::npos) << entries[0].Message;

    // Below the Error level nothing is written, and the failure still passes on.
    logger->SetLogLevel(Companion::LogLevel::Fatal);
    EXPECT_THROW(opener.OpenSettings(), Platform::NotSupportedException);
    // Still the single entry of the first call, since the capture keeps its entries across both.
    EXPECT_EQ(log.Entries().size(), 1U);
}

} // namespace
