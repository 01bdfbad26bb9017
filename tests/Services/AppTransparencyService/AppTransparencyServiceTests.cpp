/*
 * Calls the tracking consent service on Linux and checks that the status is undetermined, that
 * nothing is logged and that Dispose can be called twice.
 */
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Services/AppTransparencyService/AppTransparencyService.h"

#include <gtest/gtest.h>

namespace {

TEST(AppTransparencyServiceTests, TrackingConsentDoesNothingOnLinuxAndDisposesTwice) {
    // Created before the service, so the final check covers its construction too.
    Platform::LogCapture log;
    Companion::AppTransparencyService service(std::make_shared<Companion::EngineLogger>());
    service.Track();
    service.RequestPermission();
    EXPECT_EQ(service.Status(), Companion::TrackingAuthorizationStatus::NotDetermined);
    service.Dispose();
    service.Dispose();
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
