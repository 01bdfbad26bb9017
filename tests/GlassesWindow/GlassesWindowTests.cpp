#include "Db/GlassesParameters/Impl/GlassesParameters.h"
#include "GlassesWindow/GlassesPresenter.h"
#include "GlassesWindow/GlassesView.h"
#include "GlassesWindow/GlassesViewBuilder.h"
#include "GlassesWindow/GlassesWindow.h"
#include "Logger/EngineLogger.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Media/CameraDevices.h"
#include "Platform/Media/CameraSourceSynthetic.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Support/PlayerLoopFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Companion::GlassesWindowTests {

namespace {

TEST(GlassesViewOrientation, FollowsTheCameraPictureFromOneHundredPixelsOn) {
    struct Case {
        int Width;
        int Height;
        bool Mirrored;
        int Angle;
        std::optional<float> Ratio;
        glm::vec3 Rotation;
    };
    // A width of 99 gives no orientation however tall the picture is, while 100 by 100 does. The
    // ratio is the longer side over the shorter, so 720x1280 and 1280x720 both give about 1.78.
    // Mirroring turns the picture 180 degrees about y, and a camera angle of 90 becomes -90 about
    // z.
    const Case cases[] = {
        {99, 1000, false, 0, std::nullopt, {}},
        {100, 100, false, 0, 1.0F, {0, 0, 0}},
        {1280, 720, false, 0, 1280.0F / 720.0F, {0, 0, 0}},
        {720, 1280, false, 0, 1280.0F / 720.0F, {0, 0, 0}},
        {1280, 720, true, 90, 1280.0F / 720.0F, {0, 180, -90}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.Width) + "x" + std::to_string(test.Height));
        const auto orientation =
            GlassesView::OrientationOf(test.Width, test.Height, test.Mirrored, test.Angle);
        // Fatal, so that below this line an orientation implies an expected ratio and *test.Ratio
        // can be read.
        ASSERT_EQ(orientation.has_value(), test.Ratio.has_value());
        if (orientation) {
            EXPECT_FLOAT_EQ(orientation->Ratio, *test.Ratio);
            EXPECT_EQ(orientation->Rotation, test.Rotation);
        }
    }
}

// The scanner with one synthetic camera per name.
class Cameras final : public IQRScannerService {
public:
    // Handed out by every Start until a test replaces it; null plays a scanner that has no texture
    // to give.
    std::shared_ptr<Platform::WebCamTexture> Next;
    std::shared_ptr<Platform::WebCamTexture> Start() override { return Next; }
    Platform::Task<std::string> ScanAsync(Platform::CancellationToken) override {
        return Platform::Task<std::string>::FromResult("");
    }
    void Stop() override { ++Stops; }
    int Stops = 0;
};

// Fails every read of the success look's timing.
class BrokenParameters final : public GlassesParameters {
public:
    // Only the success look is affected, since the other timings still come from the base class.
    // The exception appears when the look is about to play, not when the window opens.
    MotionParameters SuccessMotionParameters() const override {
        throw std::runtime_error("no success motion");
    }
};

class GlassesWindowTest : public ::Testing::PlayerLoopFixture {
public:
    GlassesWindowTest() {
        _logger->SetLogLevel(LogLevel::Verbose);
        _canvas.AddComponent<Platform::Canvas>();
        // The tests count frames against these times: 20 frames must fall short of the 0.5 of the
        // success look and 40 must cover it, while 20 are enough for the camera's 0.2 fade.
        _parameters->FromJson({{"SuccessMotionParameters", {{"Time", 0.5}, {"Ease", 0}}},
                               {"ScanningElementsMotionParameters", {{"Time", 0.5}, {"Ease", 0}}},
                               {"CameraFadeMotionParameters", {{"Time", 0.2}, {"Ease", 0}}}});
    }
    ~GlassesWindowTest() override {
        // Null in tests that never open the window or have dropped the presenter themselves. It is
        // disposed before the model it is bound to. The camera sources are registered statically,
        // so they are cleared to keep one test's cameras out of the next.
        if (_presenter) {
            _presenter->Dispose();
        }
        _model->Dispose();
        Platform::CameraDevices::ClearSources();
    }

    void Open(std::shared_ptr<IGlassesParameters> parameters = nullptr) {
        _view = _root.GetComponent<GlassesView>();
        _view->Construct(parameters ? parameters : _parameters, _logger);
        _presenter = std::make_shared<GlassesPresenter>(_logger);
        // Model and view are both bound before Initialize, and the view has its parameters before
        // it is bound. Showing has to complete within a single frame.
        _presenter->BindModel(std::static_pointer_cast<IGlassesWindow>(_model));
        _presenter->BindView(_view);
        _presenter->Initialize();
        Platform::Task<> showing = _presenter->ShowAsync({});
        Step();
        ASSERT_TRUE(showing.IsCompleted());
    }

    std::shared_ptr<Platform::WebCamTexture> Camera(const std::string& name, int width, int height) {
        auto source = std::make_shared<Platform::CameraSourceSynthetic>(
            Platform::CameraDevice{name, false, std::nullopt});
        // The frame is pushed before the source is registered and played, so the texture has a
        // picture from the start. The source and the texture are matched by name, so each camera
        // in a test needs its own.
        source->PushFrame(Platform::CameraFrame{
            width, height, std::vector<Platform::Color32>(static_cast<std::size_t>(width * height))});
        Platform::CameraDevices::AddSource(source);
        auto texture = std::make_shared<Platform::WebCamTexture>(name, width, height);
        texture->Play();
        return texture;
    }

    Platform::LogCapture _log;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Glasses");
    Platform::GameObject& _canvas = _scene.CreateGameObject("Canvas");
    Platform::GameObject& _root = Platform::Instantiate(GlassesViewBuilder::Build, _canvas);
    std::shared_ptr<EngineLogger> _logger = std::make_shared<EngineLogger>();
    std::shared_ptr<GlassesParameters> _parameters = std::make_shared<GlassesParameters>();
    std::shared_ptr<Cameras> _scanner = std::make_shared<Cameras>();
    std::shared_ptr<GlassesWindow> _model = std::make_shared<GlassesWindow>(_scanner);
    std::shared_ptr<GlassesPresenter> _presenter;
    GlassesView* _view = nullptr;
};

TEST_F(GlassesWindowTest, FailedEndsInItsFrameAndSuccessOnlyAfterItsAnimation) {
    Open();
    Platform::Task<> failed = _model->ChangeState(EGlassesScanState::Failed, {});
    EXPECT_TRUE(failed.IsCompleted()) << "the failure look goes on without the state";
    Platform::Task<> success = _model->ChangeState(EGlassesScanState::Success, {});
    EXPECT_FALSE(success.IsCompleted());
    // Halfway check: the task must still be open here, which proves that it follows the animation
    // and not the state change.
    Step(20);
    EXPECT_FALSE(success.IsCompleted());
    Step(20);
    EXPECT_TRUE(success.IsCompleted());
    Platform::Task<> again = _model->ChangeState(EGlassesScanState::Success, {});
    EXPECT_FALSE(again.IsCompleted()) << "the look already shown is played again";
    Step(40);
    EXPECT_TRUE(again.IsCompleted());
}

TEST_F(GlassesWindowTest, ChangeWithNoViewBoundEndsAtOnceAndOneWhoseViewGoesAwayEndsThen) {
    // Open has not been called, so nobody could answer the change; the task has to end by itself
    // and without a frame.
    Platform::Task<> unbound = _model->ChangeState(EGlassesScanState::Pending, {});
    EXPECT_TRUE(unbound.IsCompleted());
    Open();
    Platform::Task<> success = _model->ChangeState(EGlassesScanState::Success, {});
    ASSERT_FALSE(success.IsCompleted());
    // The animation is cut off in the middle. Resetting the pointer as well keeps the fixture's
    // destructor from disposing the presenter a second time.
    _presenter->Dispose();
    _presenter.reset();
    Step(2);
    EXPECT_TRUE(success.IsCompleted()) << "nobody is left to call back";
}

TEST_F(GlassesWindowTest, FailingLookStillCallsBackAndIsLogged) {
    Open(std::make_shared<BrokenParameters>());
    Platform::Task<> success = _model->ChangeState(EGlassesScanState::Success, {});
    // Two frames are far less than the success look would take, so the task ends because of the
    // error and not because an animation has run out.
    Step(2);
    EXPECT_TRUE(success.IsCompleted());
    bool logged = false;
    for (const auto& entry : _log.Entries()) {
        // rfind with position 0 matches only at the start, so this is a prefix test and the
        // error's own text may follow.
        logged |= entry.Type == Platform::LogType::Error &&
                  entry.Message.rfind("[GlassesPresenter]: Failed to change state", 0) == 0;
    }
    EXPECT_TRUE(logged);
}

TEST_F(GlassesWindowTest, CancelledChangeEndsCancelled) {
    Open();
    Platform::CancellationTokenSource source;
    Platform::Task<> success = _model->ChangeState(EGlassesScanState::Success, source.Token());
    // Cancelled after the look has started; the next frame must end the task as cancelled, not as
    // completed normally.
    source.Cancel();
    Step();
    EXPECT_TRUE(success.IsCanceled());
}

TEST_F(GlassesWindowTest, NewTextureEndsTheOldTexturesOrientationLoop) {
    Open();
    auto wide = Camera("Wide", 1280, 720);
    _scanner->Next = wide;
    _model->Start();
    // The ratio is set within these frames, while the fade-in of 0.2 is still running, so the
    // second texture arrives during the first one's fade.
    Step(3);
    EXPECT_FLOAT_EQ(_view->GetParts().ImageRatioFitter->AspectRatio(), 1280.0F / 720.0F);
    auto square = Camera("Square", 200, 200);
    _scanner->Next = square;
    _model->Start();
    // Shown once the first texture's fade-in has ended.
    Step(20);
    EXPECT_FLOAT_EQ(_view->GetParts().ImageRatioFitter->AspectRatio(), 1.0F);
    // The new camera stops giving pictures; the old loop, were it alive, would write its ratio back.
    square->Destroy();
    Step(3);
    EXPECT_FLOAT_EQ(_view->GetParts().ImageRatioFitter->AspectRatio(), 1.0F);
    // Destroying the camera may clear its texture handle. The image must still hold the square
    // camera's handle, unless there is none left to compare with.
    EXPECT_TRUE(_view->GetParts().MaskedImage->Texture() == square->Texture() || !square->Texture());
}

TEST_F(GlassesWindowTest, TexturesShownOnceAndAnEmptyOneChangesNothing) {
    Open();
    auto camera = Camera("Back", 640, 480);
    _scanner->Next = camera;
    _model->Start();
    Step(20);
    EXPECT_FLOAT_EQ(_view->GetParts().GlassesParent->Alpha(), 1.0F);
    const Platform::TextureHandle shown = _view->GetParts().MaskedImage->Texture();
    EXPECT_TRUE(shown);
    // A marker value: had the second Start faded the picture in again, 20 frames would have
    // brought the alpha back to 1.
    _view->GetParts().GlassesParent->SetAlpha(0.5F);
    _model->Start();
    Step(20);
    EXPECT_FLOAT_EQ(_view->GetParts().GlassesParent->Alpha(), 0.5F)
        << "the same texture is not faded in again";
    _model->Stop();
    Step(2);
    // Stop empties the model's texture, yet the image keeps the last one it was given. Start ran
    // twice before, but the scanner is stopped just once.
    EXPECT_EQ(_model->WebTexture().Value(), nullptr);
    EXPECT_TRUE(_view->GetParts().MaskedImage->Texture() == shown) << "a withdrawn texture leaves the image";
    EXPECT_EQ(_scanner->Stops, 1);
}

TEST_F(GlassesWindowTest, ScannerWithoutTextureIsANullReference) {
    _scanner->Next = nullptr;
    // The model is used on its own here. The failed Start must leave the published texture null,
    // as it was before.
    EXPECT_THROW(_model->Start(), Platform::NullReferenceException);
    EXPECT_EQ(_model->WebTexture().Value(), nullptr);
}

} // namespace

} // namespace Companion::GlassesWindowTests
