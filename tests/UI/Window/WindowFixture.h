/*
 * Gives the window tests a container, a scene root and scripted windows, so that a test can drive
 * the window service frame by frame through the player loop. The constructor fills the asset
 * catalogue, BuildScope then builds the container and keeps the resolved service and model, and
 * the test steps frames until its tasks end. TestPresenter reads from the model whether to fail
 * and writes its counters back there, so test and presenter share that one object. Expected log
 * texts are looked up in the capture.
 */
#pragma once

// A scene scope with a window service over a real asset system, and one test
// window whose model scripts what its presenter does.

#include "Common/AssetsProvider/AssetsProvider.h"
#include "Logger/EngineLogger.h"
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Tween/TweenRunner.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"
#include "UI/Window/ContainerWindowExtensions.h"
#include "UI/Window/FadeWindowView.h"
#include "UI/Window/WindowPresenter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Companion::Testing {

class ITestWindow {
public:
    virtual ~ITestWindow() = default;
};

// What the presenter of each opening did, and what it should do.
class TestWindow : public ITestWindow {
public:
    // Makes Initialize throw, after the call has been counted.
    bool FailInitialize = false;
    // AfterShowAsync gives up when its token was cancelled meanwhile.
    bool AfterShowObservesToken = false;
    // The counters add up over successive openings, because one model serves them; a test that
    // opens, closes and opens again reads 2 here.
    int Initializations = 0;
    int Disposals = 0;
    // Raised by a close that runs its hide to the end; an unbind leaves it unchanged.
    int AfterHides = 0;
};

class IOtherWindow {
public:
    virtual ~IOtherWindow() = default;
};
class OtherWindow : public IOtherWindow {};
// BuildScope does not register it, so it serves for the refusals of an unbound type.
class IUnboundWindow {
public:
    virtual ~IUnboundWindow() = default;
};

class TestWindowView : public FadeWindowView {};
// An asset whose object lacks its view class.
class MissingComponentView : public FadeWindowView {};

// Takes the window itself too, so that it can count a disposal before binding.
class TestPresenter : public WindowPresenter<ITestWindow, TestWindowView> {
public:
    using Inject = Platform::Dependencies<ITestWindow>;
    // The cast is unchecked: whatever is registered for ITestWindow must really be a TestWindow.
    explicit TestPresenter(std::shared_ptr<ITestWindow> window)
        : _window(std::static_pointer_cast<TestWindow>(window)) {}

    void Initialize() override {
        ++Window().Initializations;
        if (Window().FailInitialize) {
            throw Platform::InvalidOperationException("initialisation failed");
        }
    }

protected:
    Platform::Task<> AfterShowAsync(Platform::CancellationToken token) override {
        if (Window().AfterShowObservesToken) {
            // This is a plain function, not a coroutine, so the exception leaves the call itself
            // instead of arriving in a returned task.
            token.ThrowIfCancellationRequested();
        }
        return Platform::Task<>::CompletedTask();
    }
    Platform::Task<> AfterHideAsync(Platform::CancellationToken) override {
        ++Window().AfterHides;
        return Platform::Task<>::CompletedTask();
    }
    void OnDispose() override { ++Window().Disposals; }

private:
    TestWindow& Window() const { return *_window; }

    std::shared_ptr<TestWindow> _window;
};

class OtherPresenter : public WindowPresenter<IOtherWindow, MissingComponentView> {};

// Used both by the catalogue and by tests that instantiate a view without the service. The view
// gets its group through the setter; adding the component alone would not connect them.
inline void BuildFadeView(Platform::GameObject& root) {
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    root.AddComponent<TestWindowView>().SetAnimationCanvasGroup(&group);
}

class WindowFixture : public ::Testing::PlayerLoopFixture {
protected:
    WindowFixture() {
        _catalogue.RegisterView<TestWindowView>([](Platform::GameObject& root) {
            root.SetName("TestWindowView");
            BuildFadeView(root);
        });
        // The object gets a group but no view class, so it can be created while the search for its
        // component fails.
        _catalogue.RegisterView<MissingComponentView>([](Platform::GameObject& root) {
            root.SetName("MissingComponentView");
            root.AddComponent<Platform::CanvasGroup>();
        });
        _logger->SetLogLevel(LogLevel::Verbose);
    }

    // Runs before the members are destroyed, while the scene, assets and logger used by the scope
    // still exist. Tests that dispose the scope themselves reset it, which skips this.
    ~WindowFixture() override {
        if (_scope) {
            _scope->Dispose();
        }
    }

    void BuildScope() {
        Platform::ContainerBuilder builder;
        builder.RegisterInstance<ILogger>(_logger);
        builder.RegisterInstance<IAssetsProvider>(_provider);
        ContainerWindowExtensions::RegisterWindow<ITestWindow, TestWindow, TestPresenter, TestWindowView>(
            &builder);
        ContainerWindowExtensions::RegisterWindow<IOtherWindow, OtherWindow, OtherPresenter,
                                                  MissingComponentView>(&builder);
        ContainerWindowExtensions::RegisterWindowService(&builder, &_uiRoot.GetTransform());
        _scope = builder.Build();
        _service = _scope->Resolve<IWindowService>();
        _model = std::static_pointer_cast<TestWindow>(_scope->Resolve<ITestWindow>());
    }

    // Runs frames until `task` ends (at most two seconds of frames).
    template <class T> void Finish(const Platform::Task<T>& task) {
        for (int frame = 0; frame < 120 && !task.IsCompleted(); ++frame) {
            Step();
        }
        // A fatal assertion returns from this helper only; the calling test runs on.
        ASSERT_TRUE(task.IsCompleted());
    }

    // The message of a faulted task's error.
    template <class T> static std::string FailureOf(const Platform::Task<T>& task) {
        try {
            // Result rethrows the stored error. Without one, the placeholder text below makes the
            // caller's comparison fail readably.
            task.Result();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "(no failure)";
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Platform::LogEntry& entry : _capture.Entries()) {
            messages.push_back(entry.Message);
        }
        return messages;
    }

    bool Logged(const std::string& message) const {
        const auto messages = Messages();
        // Compares whole messages, so callers pass the complete text without the prefix.
        return std::find(messages.begin(), messages.end(), "[WindowService]: " + message) != messages.end();
    }

    std::size_t ViewCount() const { return _uiRoot.ChildCount(); }

    // The order of these members matters: several initialisers use earlier ones, such as the asset
    // system, which needs the catalogue and the scenes.
    Platform::LogCapture _capture;
    ::Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::TweenRunner _runner{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Application");
    Platform::GameObject& _uiRoot = _scene.CreateGameObject("UIRoot");
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<IAssetsProvider> _provider = std::make_shared<AssetsProvider>(_system);
    std::shared_ptr<EngineLogger> _logger = std::make_shared<EngineLogger>();
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<IWindowService> _service;
    std::shared_ptr<TestWindow> _model;
};

} // namespace Companion::Testing
