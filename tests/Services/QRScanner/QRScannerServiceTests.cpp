/*
 * Tests the QR scanner service from opening a camera to ending a scan, using synthetic cameras and
 * a loop stepped by hand. Start picks a camera and returns its texture, and ScanAsync then tries
 * to read a code at once and again after each scan delay. A test pushes blank or code frames into
 * the camera and advances time in quarter seconds, so it knows between which attempts a frame
 * arrives. Stop, a cancelled token or the end of the service finishes a scan without a code.
 */
#include "Db/ScanParameters/Impl/ScanParameters.h"
#include "Logger/EngineLogger.h"
#include "Platform/Async/CancellationToken.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/Screen.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "QRFrames.h"
#include "Services/QRScanner/QRScannerService.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Companion::QRScannerTests {

using Platform::CameraDevice;
using Platform::CameraResolution;
using Resolutions = std::optional<std::vector<CameraResolution>>;

// The text drawn into the code frames; the logging test also searches the captured log for it.
const std::string Token = "vr-access-7f3c9a1e5b";

std::shared_ptr<ScanParameters> MakeScanParameters(glm::ivec2 maxCameraResolution, float scanDelay) {
    auto parameters = std::make_shared<ScanParameters>();
    parameters->SetMaxCameraResolution(maxCameraResolution);
    parameters->SetScanDelay(scanDelay);
    return parameters;
}

std::vector<std::string> Messages(const Platform::LogCapture& capture) {
    std::vector<std::string> messages;
    for (const Platform::LogEntry& entry : capture.Entries()) {
        messages.push_back(entry.Message);
    }
    return messages;
}

// Camera sources and screen size are static state shared with other tests, so they are reset both
// before and after each test.
class QRScannerServiceTest : public Testing::PlayerLoopFixture {
protected:
    // A quarter is exact in binary, so sums of frames reach the scan delays used here without
    // rounding error.
    static constexpr double FrameSeconds = 0.25;

    void SetUp() override {
        Platform::CameraDevices::ClearSources();
        Platform::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        // The service goes first, while the camera source it may still be using is registered.
        _service.reset();
        Platform::CameraDevices::ClearSources();
        Platform::Screen::SetSize(0, 0);
    }

    // Cameras are offered in the order of these calls, which matters where the choice falls on the
    // first of equals. The returned source lets a test push frames and look at the camera's state.
    std::shared_ptr<Platform::CameraSourceSynthetic> AddCamera(const std::string& name, bool frontFacing,
                                                               Resolutions resolutions) {
        auto camera = std::make_shared<Platform::CameraSourceSynthetic>(
            CameraDevice{name, frontFacing, std::move(resolutions)});
        Platform::CameraDevices::AddSource(camera);
        return camera;
    }
    std::shared_ptr<Platform::CameraSourceSynthetic> AddBackCamera() {
        return AddCamera("back", false, std::vector<CameraResolution>{{1280, 720}});
    }

    // Builds the service on the first call only; arguments of later calls in the same test are
    // ignored. The reference is valid until _service is reset.
    QRScannerService& Service(glm::ivec2 maxCameraResolution = {1280, 1280}, float scanDelay = 1.0F) {
        if (!_service) {
            _service = std::make_unique<QRScannerService>(_logger, std::make_shared<QRCodeReader>(),
                                                          MakeScanParameters(maxCameraResolution, scanDelay));
        }
        return *_service;
    }

    // The division is cut to whole frames, so durations should be multiples of 0.25: 2.25 seconds
    // are 9 steps, while 0.3 would be just one.
    void Advance(double seconds) { Step(static_cast<int>(seconds / FrameSeconds), FrameSeconds); }

    Platform::LogCapture _capture;
    std::shared_ptr<EngineLogger> _logger = std::make_shared<EngineLogger>();
    std::unique_ptr<QRScannerService> _service;
};

TEST_F(QRScannerServiceTest, RejectsMissingArgumentsInOrder) {
    auto reader = std::make_shared<QRCodeReader>();
    auto parameters = MakeScanParameters({1280, 1280}, 1.0F);
    struct Case {
        std::shared_ptr<ILogger> Logger;
        std::shared_ptr<QRCodeReader> Reader;
        std::shared_ptr<IScanParameters> Parameters;
        const char* Expected;
    };
    // Each case supplies one argument more than the last. In the first all three are null and the
    // logger must be the one named, which fixes the order of the checks.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "logger"},
        {_logger, nullptr, nullptr, "qrReader"},
        {_logger, reader, nullptr, "scanParameters"},
    };
    for (const Case& test : cases) {
        try {
            QRScannerService service(test.Logger, test.Reader, test.Parameters);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "no error for " << test.Expected;
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), test.Expected);
        }
    }
}

TEST_F(QRScannerServiceTest, FailsWithoutCameraAndScanBeforeStart) {
    try {
        // SetUp removed every source and this test adds none.
        Service().Start();
        ADD_FAILURE() << "started without a camera";
    } catch (const Platform::NullReferenceException& error) {
        EXPECT_STREQ(error.what(), "No camera detected");
    }

    // Scanning without a texture does not throw here; the error waits in the returned task until
    // Result is read.
    Platform::Task<std::string> scan = Service().ScanAsync({});

    ASSERT_TRUE(scan.IsFaulted()) << "a failed Start stores no texture";
    // The inner handler checks the message and throws again, so that the outer macro can still
    // check the type.
    EXPECT_THROW(
        {
            try {
                scan.Result();
            } catch (const Platform::InvalidOperationException& error) {
                EXPECT_STREQ(error.what(), "Texture is not initialized");
                throw;
            }
        },
        Platform::InvalidOperationException);
}

// An absent resolution list and an empty one are different cases: a back camera without a list is
// taken at once, one with an empty list is passed over.
struct Camera {
    const char* Name;
    bool FrontFacing;
    Resolutions AvailableResolutions;
};

// An empty ExpectedName means that no back camera was suitable and the platform is left to choose.
struct ChoiceCase {
    const char* Name;
    std::vector<Camera> Cameras;
    glm::ivec2 MaxCameraResolution;
    const char* ExpectedName;
    int ExpectedWidth;
    int ExpectedHeight;
};

// GoogleTest finds this function through the namespace of its argument; without it a failure would
// print the raw bytes of the struct.
void PrintTo(const ChoiceCase& test, std::ostream* out) {
    *out << test.Name;
}

// The base fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraChoiceTest : public QRScannerServiceTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Among back cameras the largest area wins, and width and height are then capped separately: 1920
// × 1080 under a cap of 1280 × 1280 becomes 1280 × 1080, so the aspect ratio may change. With no
// list or no suitable camera the screen size stands in: 1080 × 1920 under 640 × 4096 gives 640 ×
// 1920.
TEST_P(CameraChoiceTest, OpensChosenCameraAtCappedSize) {
    const ChoiceCase& test = GetParam();
    for (const Camera& camera : test.Cameras) {
        AddCamera(camera.Name, camera.FrontFacing, camera.AvailableResolutions);
    }

    const auto texture = Service(test.MaxCameraResolution).Start();

    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_EQ(texture->DeviceName(), test.ExpectedName);
    EXPECT_EQ(texture->RequestedWidth(), test.ExpectedWidth);
    EXPECT_EQ(texture->RequestedHeight(), test.ExpectedHeight);
    const std::string size = std::to_string(test.ExpectedWidth) + "x" + std::to_string(test.ExpectedHeight);
    // The whole log is compared, so any further message would fail the test. The real size is 0x0
    // because no frame has been pushed yet.
    EXPECT_EQ(Messages(_capture), (std::vector<std::string>{
                                      "[QRScannerService]: Web camera created: " +
                                          std::string(test.ExpectedName) + ";\nResolution: " + size + ";",
                                      "Web texture created, requested: " + size + " real: 0x0",
                                  }));
}

// The screen is 1080 × 1920.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraChoiceTest,
    ::testing::Values(ChoiceCase{"OnlyFrontCamerasLeaveChoiceToPlatformAtScreenSize",
                                 {{"selfie", true, std::vector<CameraResolution>{{1920, 1080}}},
                                  {"wide", true, std::nullopt}},
                                 {1280, 1280},
                                 "",
                                 1080,
                                 1280},
                      ChoiceCase{"BackCameraWithoutListWinsOverLaterLargerOne",
                                 {{"plain", false, std::nullopt},
                                  {"big", false, std::vector<CameraResolution>{{4000, 3000}}}},
                                 {4096, 4096},
                                 "plain",
                                 1080,
                                 1920},
                      ChoiceCase{"BackCameraWithoutListReplacesEarlierListedOne",
                                 {{"listed", false, std::vector<CameraResolution>{{640, 480}}},
                                  {"plain", false, std::nullopt}},
                                 {4096, 4096},
                                 "plain",
                                 1080,
                                 1920},
                      ChoiceCase{"LargestAreaOfBackCamerasCappedPerAxis",
                                 {{"main", false,
                                   std::vector<CameraResolution>{{640, 480}, {1920, 1080}, {800, 600}}},
                                  {"selfie", true, std::vector<CameraResolution>{{4000, 3000}}},
                                  {"tele", false, std::vector<CameraResolution>{{1280, 720}}}},
                                 {1280, 1280},
                                 "main",
                                 1280,
                                 1080},
                      ChoiceCase{"EqualAreasKeepFirstCamera",
                                 {{"first", false, std::vector<CameraResolution>{{1280, 720}}},
                                  {"second", false, std::vector<CameraResolution>{{720, 1280}}}},
                                 {4096, 4096},
                                 "first",
                                 1280,
                                 720},
                      ChoiceCase{"BackCameraWithEmptyListIsNotChosen",
                                 {{"empty", false, std::vector<CameraResolution>{}}},
                                 {640, 4096},
                                 "",
                                 640,
                                 1920},
                      ChoiceCase{"CapAboveResolutionKeepsResolution",
                                 {{"main", false, std::vector<CameraResolution>{{640, 480}}}},
                                 {1280, 1280},
                                 "main",
                                 640,
                                 480}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QRScannerServiceTest, StartReusesTextureUntilStopAndStopLogsOnlyWhenPlaying) {
    auto camera = AddBackCamera();
    QRScannerService& service = Service();
    service.Stop();
    EXPECT_TRUE(_capture.Entries().empty()) << "Stop before Start";

    const auto first = service.Start();
    // A second Start hands back the running texture and opens no other.
    EXPECT_EQ(service.Start(), first);
    // Drops the messages of Start, so that what follows counts only those of Stop.
    _capture.Clear();

    service.Stop();
    // The test's own pointer keeps the object alive, so its destroyed state can still be asked
    // for.
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(camera->IsStarted());
    EXPECT_EQ(Messages(_capture), std::vector<std::string>{"[QRScannerService]: Scan stopped"});

    service.Stop();
    EXPECT_EQ(_capture.Entries().size(), 1u) << "a second Stop logs nothing";

    // The stopped texture cannot be used again, so Start must make a new one and start the camera
    // anew.
    const auto second = service.Start();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_TRUE(camera->IsStarted());
}

TEST_F(QRScannerServiceTest, AsksForTheCameraLuminanceAndReadsItInPlace) {
    auto camera = AddBackCamera();
    QRScannerService& service = Service();
    service.Start();
    EXPECT_TRUE(camera->IsLuminanceWanted());

    // Only the luminance holds the code: the scanner must not convert the
    // pixels itself when the camera made it.
    const Platform::CameraFrame code = CodeFrame(Token, 320, 240);
    Platform::CameraFrame frame = BlankFrame(320, 240);
    // Converts the code frame with the same class the scanner uses, so the camera's luminance has
    // the row order the reader expects.
    const PixelLuminanceSource luminance(code.Pixels, code.Width, code.Height);
    frame.Luminance.assign(luminance.Matrix().begin(), luminance.Matrix().end());
    camera->PushFrame(frame);
    Step(1, FrameSeconds);
    // The code is found at the first attempt, inside this call, which is why the scan is checked
    // without another step.
    Platform::Task<std::string> scan = service.ScanAsync({});

    ASSERT_TRUE(scan.IsCompletedSuccessfully());
    EXPECT_EQ(scan.Result(), Token);
    service.Stop();
    // Stop also withdraws the request for luminance, so the camera need not go on making it.
    EXPECT_FALSE(camera->IsLuminanceWanted());
}

struct SpacingCase {
    const char* Name;
    float ScanDelay;
    // When the code appears, in seconds after the scan began.
    double CodeShownAfter;
    // When the attempt that finds it runs.
    double ExpectedFoundAfter;
};

void PrintTo(const SpacingCase& test, std::ostream* out) {
    *out << test.Name;
}

class ScanSpacingTest : public QRScannerServiceTest, public ::testing::WithParamInterface<SpacingCase> {};

// With a delay of 1 second, attempts run at 0, 1, 2 and 3 seconds. A code shown at 2.25 is missed
// at 2 and found at 3; one shown at 0.25 has just missed the attempt at 0 and waits until 1.
TEST_P(ScanSpacingTest, FindsCodeAtFirstAttemptAfterItAppears) {
    const SpacingCase& test = GetParam();
    auto camera = AddBackCamera();
    camera->PushFrame(BlankFrame(320, 240));
    QRScannerService& service = Service({1280, 1280}, test.ScanDelay);
    service.Start();
    // Real time runs on while the game's time stands still.
    Loop().SetTimeScale(0);

    Platform::Task<std::string> scan = service.ScanAsync({});
    Advance(test.CodeShownAfter);
    camera->PushFrame(CodeFrame(Token, 320, 240));
    // Stops one frame before the expected attempt. For OneSecond this is 3.0 - 2.25 - 0.25 = 0.5,
    // two steps up to 2.75; for HalfSecond it is zero steps.
    Advance(test.ExpectedFoundAfter - test.CodeShownAfter - FrameSeconds);
    EXPECT_FALSE(scan.IsCompleted()) << "no attempt between two delays";
    Step(1, FrameSeconds);

    ASSERT_TRUE(scan.IsCompletedSuccessfully());
    EXPECT_EQ(scan.Result(), Token);
}

INSTANTIATE_TEST_SUITE_P(Spacing, ScanSpacingTest,
                         ::testing::Values(SpacingCase{"OneSecond", 1.0F, 2.25, 3.0},
                                           SpacingCase{"HalfSecond", 0.5F, 1.25, 1.5},
                                           SpacingCase{"ShownJustAfterAnAttempt", 1.0F, 0.25, 1.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QRScannerServiceTest, FindsCodeInTheAttemptWhereTheFrameSizeChanged) {
    struct Case {
        int BlankWidth, BlankHeight, CodeWidth, CodeHeight;
    };
    // The size grows, then shrinks and turns upright. The last pair keeps 60,000 pixels and
    // changes only the shape, which a check of the pixel count alone would not notice.
    const Case cases[] = {{64, 48, 400, 300}, {640, 480, 240, 320}, {300, 200, 200, 300}};
    auto camera = AddBackCamera();
    QRScannerService& service = Service();
    service.Start();
    for (const Case& test : cases) {
        camera->PushFrame(BlankFrame(test.BlankWidth, test.BlankHeight));
        Step(1, FrameSeconds);
        Platform::Task<std::string> scan = service.ScanAsync({});
        // The first attempt has seen only the blank frame, so the scan is now waiting and the new
        // size first meets it at the next attempt.
        ASSERT_FALSE(scan.IsCompleted());

        camera->PushFrame(CodeFrame(Token, test.CodeWidth, test.CodeHeight));
        // Exactly one scan delay, so the code must be read in the first attempt at the new size,
        // with no attempt lost to the change.
        Advance(1.0);

        ASSERT_TRUE(scan.IsCompletedSuccessfully()) << test.CodeWidth << "x" << test.CodeHeight;
        EXPECT_EQ(scan.Result(), Token);
    }
}

// The moment decides the outcome: a token cancelled before the scan gives a normal end with empty
// text, while one cancelled during the wait gives a cancelled task.
enum class Ending { CancelBeforeScan, StopDuringWait, CancelDuringWait };

struct EndingCase {
    const char* Name;
    Ending Action;
    bool ExpectCanceled;
};

void PrintTo(const EndingCase& test, std::ostream* out) {
    *out << test.Name;
}

class ScanEndingTest : public QRScannerServiceTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ScanEndingTest, EndsScanWithoutCode) {
    const EndingCase& test = GetParam();
    auto camera = AddBackCamera();
    camera->PushFrame(BlankFrame(320, 240));
    QRScannerService& service = Service();
    service.Start();
    Platform::CancellationTokenSource cancellation;
    if (test.Action == Ending::CancelBeforeScan) {
        cancellation.Cancel();
    }

    Platform::Task<std::string> scan = service.ScanAsync(cancellation.Token());
    // Half a second lies between the attempts at 0 and 1, so the chosen action falls into a wait.
    Advance(0.5);
    // A code in view from here on must not be read any more.
    camera->PushFrame(CodeFrame(Token, 320, 240));
    if (test.Action == Ending::StopDuringWait) {
        service.Stop();
    } else if (test.Action == Ending::CancelDuringWait) {
        cancellation.Cancel();
    }
    // Runs on to 2.5 seconds, past the attempts due at 1 and 2, either of which would have read
    // the code.
    Advance(2.0);

    ASSERT_TRUE(scan.IsCompleted());
    EXPECT_EQ(scan.IsCanceled(), test.ExpectCanceled);
    // Result is read only for tasks that ended normally; an empty text means that no code was
    // found.
    if (!test.ExpectCanceled) {
        EXPECT_EQ(scan.Result(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ScanEndingTest,
    ::testing::Values(EndingCase{"CancelledBeforeScanGivesEmptyText", Ending::CancelBeforeScan, false},
                      EndingCase{"StopDuringWaitGivesEmptyText", Ending::StopDuringWait, false},
                      EndingCase{"CancelDuringWaitIsCancelled", Ending::CancelDuringWait, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QRScannerServiceTest, NeverLogsDecodedText) {
    auto camera = AddBackCamera();
    camera->PushFrame(BlankFrame(320, 240));
    // Set before Start so that the detailed messages are captured and searched as well.
    _logger->SetLogLevel(LogLevel::Verbose);
    QRScannerService& service = Service();

    service.Start();
    Platform::Task<std::string> scan = service.ScanAsync({});
    camera->PushFrame(CodeFrame(Token, 320, 240));
    Advance(1.0);
    ASSERT_TRUE(scan.IsCompletedSuccessfully());
    // Fatal because the search below proves nothing unless the text was really decoded.
    ASSERT_EQ(scan.Result(), Token);
    service.Stop();

    const std::vector<std::string> messages = Messages(_capture);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "[QRScannerService]: QR code read"), 1)
        << "the read itself is reported";
    // Both the message and the context name are searched, since the text could slip into either.
    for (const Platform::LogEntry& entry : _capture.Entries()) {
        EXPECT_EQ(entry.Message.find(Token), std::string::npos) << entry.Message;
        EXPECT_EQ(entry.ContextName.find(Token), std::string::npos) << entry.ContextName;
    }
}

TEST_F(QRScannerServiceTest, ScannerFreedDuringAScanEndsItCancelled) {
    AddBackCamera();
    Service().Start();
    Platform::Task<std::string> scan = Service().ScanAsync({});
    // Beyond the attempt at 1 second and before the one at 2, so the service is destroyed in the
    // middle of a wait.
    Advance(1.5);
    ASSERT_FALSE(scan.IsCompleted()) << "no code in view: still scanning";

    _service.reset();
    // The task outlives its service, and the cancel reaches it without a loop step.
    EXPECT_TRUE(scan.IsCanceled());
    // Steps past the times when further attempts would have been due, so that anything still
    // scheduled for the destroyed service would run within this test.
    Advance(3.0);
}

} // namespace Companion::QRScannerTests
