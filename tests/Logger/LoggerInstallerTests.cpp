/*
 * Checks that the logger installed into a container is a single object, whichever type it is
 * resolved by, and that its level is already Information when later build callbacks run. The log
 * capture then shows what gets through: the Debug line is dropped and one entry remains.
 */
#include "Logger/EngineLogger.h"
#include "Logger/LoggerInstaller.h"
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"

#include <gtest/gtest.h>

namespace Companion::LoggerTests {

TEST(LoggerInstaller, OneLoggerAtInformationOnceTheScopeIsBuilt) {
    Platform::LogCapture capture;
    Platform::ContainerBuilder builder;
    LoggerInstaller().Install(builder);
    // A build callback registered after the installer's sees the level set.
    bool debugEnabledInCallback = true;
    // The flag starts as true, so a callback that never ran would fail the check below just as an
    // enabled Debug level would.
    builder.RegisterBuildCallback([&](Platform::IObjectResolver& resolver) {
        debugEnabledInCallback = resolver.Resolve<ILogger>()->IsEnabled(LogLevel::Debug);
    });
    std::shared_ptr<Platform::LifetimeScope> scope = builder.Build();

    auto logger = scope->Resolve<ILogger>();
    EXPECT_EQ(logger.get(), static_cast<ILogger*>(scope->Resolve<EngineLogger>().get()));
    EXPECT_FALSE(debugEnabledInCallback);
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Verbose));
    EXPECT_FALSE(logger->IsEnabled(LogLevel::Debug));
    EXPECT_TRUE(logger->IsEnabled(LogLevel::Information));
    logger->Debug("dropped");
    logger->Information("kept");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].Message, "kept");
    scope->Dispose();
}

} // namespace Companion::LoggerTests
