/*
 * Drives a permission service through a scripted backend and checks which state each platform
 * answer becomes: a grant is Granted, a refusal is DontAskAgain and a dismissed dialog is None. A
 * test scripts the backend first, then makes a request, and holds the answer back when it needs to
 * see the request still pending. The Android and iOS style requests return tasks, so cancellation
 * and failures are read from the task's state. A second fixture uses the permissions the service
 * creates for the running platform, where the camera answer depends on the registered camera
 * sources.
 */
#include "Logger/EngineLogger.h"
#include "PermissionService/PermissionService.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Device/PermissionsLinux.h"
#include "Platform/Device/PermissionsScripted.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Companion::EPermissionStates;
using Platform::Permission;
using Platform::PermissionsScriptedAnswer;
using Platform::Task;

// Members are built in declaration order, so the logger and the backend must stay above the
// service whose initialiser reads them. The log capture comes first, so it is already in place
// while the others are built.
class PermissionServiceTests : public Testing::PlayerLoopFixture {
protected:
    Platform::LogCapture _log;
    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    std::shared_ptr<Platform::PermissionsScripted> _platform =
        std::make_shared<Platform::PermissionsScripted>();
    Companion::PermissionService _service{_logger, _platform};
};

// Each answer is tried twice, once given inside the request call and once given frames later, and
// both ways must end in the same state. A refusal maps to DontAskAgain, while closing the dialog
// without choosing maps to None.
TEST_F(PermissionServiceTests, ReportsTheUsersAnswerNeverDenied) {
    struct Case {
        const char* Name;
        PermissionsScriptedAnswer Answer;
        // When true, the backend is scripted to hold the request, and the case's answer is given
        // by hand afterwards.
        bool Later;
        EPermissionStates Expected;
    };
    const std::vector<Case> cases = {
        {"granted at once", PermissionsScriptedAnswer::Grant, false, EPermissionStates::Granted},
        {"denied at once", PermissionsScriptedAnswer::Deny, false, EPermissionStates::DontAskAgain},
        {"dismissed at once", PermissionsScriptedAnswer::Dismiss, false, EPermissionStates::None},
        {"granted later", PermissionsScriptedAnswer::Grant, true, EPermissionStates::Granted},
        {"denied later", PermissionsScriptedAnswer::Deny, true, EPermissionStates::DontAskAgain},
        {"dismissed later", PermissionsScriptedAnswer::Dismiss, true, EPermissionStates::None},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _platform->ScriptAnswers({test.Later ? PermissionsScriptedAnswer::Hold : test.Answer});
        Task<EPermissionStates> request = _service.RequestPermissionAndroidAsync(Permission::Camera, {});
        if (test.Later) {
            // Three frames without an answer must leave the request pending: frames passing do not
            // settle it.
            Step(3);
            EXPECT_FALSE(request.IsCompleted());
            _platform->Answer(test.Answer);
        }
        // No frame runs between the answer and this check, so an answer given on the main thread
        // has to complete the task directly.
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_EQ(request.Result(), test.Expected);
        // The backend is shared by the six cases and its request list keeps growing, so the newest
        // entry is the one to compare.
        EXPECT_EQ(_platform->Requests().back(), Permission::Camera);
    }
    // Refusals and dismissals are ordinary outcomes, so none of the cases may write to the log.
    EXPECT_TRUE(_log.Entries().empty());
}

// Covers two moments of cancelling: while the platform still holds the question, and before the
// question is asked.
TEST_F(PermissionServiceTests, CancellationEndsTheRequestAndALateAnswerIsHarmless) {
    Platform::CancellationTokenSource source;
    Task<EPermissionStates> request =
        _service.RequestPermissionAndroidAsync(Permission::Camera, source.Token());
    EXPECT_EQ(_platform->HeldRequests(), 1U);
    source.Cancel();
    EXPECT_TRUE(request.IsCanceled());
    // The platform cannot take its dialog back, so its answer may still arrive once the task is
    // cancelled. It must be ignored rather than complete the task a second time.
    _platform->Answer(PermissionsScriptedAnswer::Grant);

    Platform::CancellationTokenSource before;
    before.Cancel();
    Task<EPermissionStates> abandoned =
        _service.RequestPermissionAndroidAsync(Permission::Camera, before.Token());
    EXPECT_TRUE(abandoned.IsCanceled());
    // The one recorded request is from the first half of the test, so the count would be 2 if the
    // already cancelled call had reached the platform.
    EXPECT_EQ(_platform->Requests().size(), 1U) << "nothing is asked for a caller that gave up";
}

// A backend that answers from a thread of its own, as a real platform may.
class ThreadedPermissions : public Platform::PermissionsScripted {
public:
    void RequestUserPermission(const std::string& permission,
                               std::shared_ptr<Platform::PermissionCallbacks> callbacks) override {
        // Joining means the callback has run on the other thread before this call returns, so the
        // answer arrives while the service is still inside its own request call. The lambda copies
        // both values, so it does not depend on the caller's references.
        std::thread([callbacks, permission] { callbacks->PermissionGranted().Invoke(permission); }).join();
    }
};

TEST_F(PermissionServiceTests, AnswersOnTheMainThreadWhateverThreadThePlatformUses) {
    Companion::PermissionService service(_logger, std::make_shared<ThreadedPermissions>());
    // A default thread id stands for no thread, so the last comparison cannot pass unless the
    // coroutine has really resumed and stored its own id.
    std::thread::id resumedOn;
    // The lambda captures nothing because a coroutine's captures live in the lambda object, not in
    // its frame. The inputs come as references instead, so the service and the id must outlive the
    // request.
    auto caller = [](Companion::PermissionService& permissions,
                     std::thread::id& thread) -> Task<EPermissionStates> {
        Task<EPermissionStates> request = permissions.RequestPermissionAndroidAsync(Permission::Camera, {});
        EPermissionStates state = co_await request;
        // Read after the await, so this is the thread that resumed the coroutine and not merely
        // the one that started it.
        thread = std::this_thread::get_id();
        co_return state;
    };
    Task<EPermissionStates> request = caller(service, resumedOn);
    // The answer came from another thread and may need a frame to reach the main one, so the loop
    // is stepped for a bounded number of frames.
    ASSERT_TRUE(StepUntil([&] { return request.IsCompleted(); }, 10));
    EXPECT_EQ(request.Result(), EPermissionStates::Granted);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

// Goes through three states in turn: not held, which asks; held, which does not ask; and not held
// with a backend that throws.
TEST_F(PermissionServiceTests, AsksForNotificationsOnlyWhenNotHeld) {
    Task<> first = _service.RequestNotificationPermission();
    EXPECT_TRUE(first.IsCompletedSuccessfully()) << "the answer is not waited for";
    EXPECT_EQ(_platform->Requests(), std::vector<std::string>{Permission::PostNotifications});

    _platform->SetHeld(Permission::PostNotifications, true);
    Task<> second = _service.RequestNotificationPermission();
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    // Still 1, the request made by the first call: a permission already held leads to no new
    // question.
    EXPECT_EQ(_platform->Requests().size(), 1U);

    // The permission has to be withdrawn again, or the service would skip the request and never
    // meet the scripted failure.
    _platform->SetHeld(Permission::PostNotifications, false);
    _platform->FailNextRequest(std::make_exception_ptr(Platform::InvalidOperationException("no dialog")));
    Task<> failed = _service.RequestNotificationPermission();
    // The backend's exception does not escape from the call. It is stored in the task and thrown
    // again when the result is read.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), Platform::InvalidOperationException);
}

TEST_F(PermissionServiceTests, OtherPlatformRequestAsksCameraOrMicrophone) {
    struct Case {
        // Inside the struct this member hides the Permission type. The table below stands outside
        // the struct, so there the name still means the type.
        std::string Permission;
        Platform::UserAuthorization Asked;
        bool Held;
        EPermissionStates Expected;
    };
    const std::vector<Case> cases = {
        {Permission::Camera, Platform::UserAuthorization::WebCam, true, EPermissionStates::Granted},
        {Permission::Camera, Platform::UserAuthorization::WebCam, false, EPermissionStates::DontAskAgain},
        {"android.permission.RECORD_AUDIO", Platform::UserAuthorization::Microphone, true,
         EPermissionStates::Granted},
        {"", Platform::UserAuthorization::Microphone, false, EPermissionStates::DontAskAgain},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Permission);
        _platform->SetAuthorization(test.Asked, test.Held);
        Task<EPermissionStates> request = _service.RequestPermissionIOSAsync(test.Permission, {});
        // Unlike the scripted Android answers, this one waits for the platform's completion even
        // when the authorization is already held.
        EXPECT_FALSE(request.IsCompleted());
        EXPECT_EQ(_platform->AuthorizationRequests().back(), test.Asked);
        _platform->CompleteAuthorization();
        ASSERT_TRUE(request.IsCompleted());
        EXPECT_EQ(request.Result(), test.Expected);
        // Withdraws the case's grant, so that a camera grant, for example, is not still standing
        // when the microphone cases run.
        _platform->SetAuthorization(test.Asked, false);
    }
    Platform::CancellationTokenSource source;
    Task<EPermissionStates> cancelled =
        _service.RequestPermissionIOSAsync(Permission::Camera, source.Token());
    // The authorization is never completed here, so the cancellation alone has to end the task.
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
}

class PlatformPermissionsTests : public Testing::PlayerLoopFixture {
protected:
    // Camera sources are registered through static calls and outlive the fixture. Without this, a
    // source added here would change the camera answer in later tests of the same process.
    ~PlatformPermissionsTests() override { Platform::CameraDevices::ClearSources(); }

    std::shared_ptr<Companion::EngineLogger> _logger = std::make_shared<Companion::EngineLogger>();
    Companion::PermissionService _service{_logger, Companion::PermissionService::CreatePlatformPermissions()};
};

TEST_F(PlatformPermissionsTests, CameraFollowsTheCameraSourcesAndNotificationsAreGranted) {
    // The refusal below needs an empty list, whatever sources were registered before this test
    // began.
    Platform::CameraDevices::ClearSources();
    EXPECT_FALSE(_service.HasPermission(Permission::Camera));
    Task<EPermissionStates> refused = _service.RequestPermissionAndroidAsync(Permission::Camera, {});
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_EQ(refused.Result(), EPermissionStates::DontAskAgain);

    // One source is enough to turn the camera answer around, and the same service instance notices
    // it, so the answer is worked out per call and not kept from the refusal above.
    Platform::CameraDevices::AddSource(
        std::make_shared<Platform::CameraSourceSynthetic>(Platform::CameraDevice{}));
    EXPECT_TRUE(_service.HasPermission(Permission::Camera));
    Task<EPermissionStates> granted = _service.RequestPermissionAndroidAsync(Permission::Camera, {});
    ASSERT_TRUE(granted.IsCompleted());
    EXPECT_EQ(granted.Result(), EPermissionStates::Granted);

    EXPECT_TRUE(_service.HasPermission(Permission::PostNotifications));
    EXPECT_TRUE(_service.RequestNotificationPermission().IsCompletedSuccessfully());
    // A permission the backend does not provide is refused at once instead of leaving the caller
    // waiting.
    EXPECT_FALSE(_service.HasPermission("android.permission.READ_CONTACTS"));
    Task<EPermissionStates> other =
        _service.RequestPermissionAndroidAsync("android.permission.READ_CONTACTS", {});
    EXPECT_EQ(other.Result(), EPermissionStates::DontAskAgain);

    // The microphone is refused although a camera source is registered. The webcam request below
    // is granted because that source is still there.
    Task<EPermissionStates> microphone = _service.RequestPermissionIOSAsync("microphone", {});
    ASSERT_TRUE(microphone.IsCompleted());
    EXPECT_EQ(microphone.Result(), EPermissionStates::DontAskAgain);
    Task<EPermissionStates> webcam = _service.RequestPermissionIOSAsync(Permission::Camera, {});
    EXPECT_EQ(webcam.Result(), EPermissionStates::Granted);
}

} // namespace
