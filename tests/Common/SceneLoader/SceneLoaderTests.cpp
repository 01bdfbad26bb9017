/*
 * Loads, activates and unloads a small catalogue scene through the loader that the installer
 * registers. Operations return tasks at once, and the tests step the loop before reading a result.
 * The scene manager serves as the independent witness of what is really loaded.
 */
#include "Common/SceneLoader/SceneLoader.h"
#include "Common/SceneLoader/SceneLoaderInstaller.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Scene.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace Companion {
namespace {

// The asset system is built from the scene manager and the catalogue, so both are declared before
// it. The container receives that system and the loader is resolved from it, as the application
// would do.
class SceneLoaderTest : public Testing::PlayerLoopFixture {
protected:
    SceneLoaderTest() {
        _catalogue.RegisterScene("Application",
                                 [](Platform::Scene& scene) { scene.CreateGameObject("ApplicationRoot"); });
        Platform::ContainerBuilder builder;
        builder.RegisterInstance(_system);
        SceneLoaderInstaller().Install(builder);
        _scope = builder.Build();
        _loader = _scope->Resolve<ISceneLoader>();
    }
    // The scope is disposed in the destructor body, while the scene manager and the asset system
    // it depends on still exist.
    ~SceneLoaderTest() override { _scope->Dispose(); }

    Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<Platform::LifetimeScope> _scope;
    std::shared_ptr<ISceneLoader> _loader;
};

TEST_F(SceneLoaderTest, LoadsActivatedSceneAndUnloadsIt) {
    Platform::Task<SceneInstance> load =
        _loader->LoadSceneAsync("Application", Platform::LoadSceneMode::Single, true);
    Step(2);
    ASSERT_TRUE(load.IsCompleted());
    const SceneInstance scene = load.Result();
    ASSERT_NE(scene.Scene(), nullptr);
    EXPECT_EQ(scene.Scene()->Name(), "Application");

    // Copies of a handle stand for the same loaded scene: they are equal, hash alike and collapse
    // to one entry in a set. An empty handle or a value of another type is not equal.
    const SceneInstance copy = scene;
    EXPECT_TRUE(scene.Equals(copy));
    EXPECT_EQ(std::hash<SceneInstance>()(scene), std::hash<SceneInstance>()(copy));
    EXPECT_FALSE(scene.Equals(std::string("Application")));
    EXPECT_FALSE(scene.Equals(SceneInstance()));
    EXPECT_EQ(std::unordered_set<SceneInstance>({scene, copy}).size(), 1U);

    Platform::Task<> unload = _loader->UnloadSceneAsync(scene, Platform::UnloadSceneOptions::None);
    Step(2);
    EXPECT_TRUE(unload.IsCompleted() && !unload.IsFaulted());
    EXPECT_EQ(_scenes.GetSceneByName("Application"), nullptr);
}

TEST_F(SceneLoaderTest, SceneLoadedWithoutActivationActivatesOnRequest) {
    Platform::Task<SceneInstance> load =
        _loader->LoadSceneAsync("Application", Platform::LoadSceneMode::Additive, false);
    Step(2);
    ASSERT_TRUE(load.IsCompleted());
    const SceneInstance scene = load.Result();
    // The load task completes although the scene is not active yet; until ActivateAsync has run,
    // the handle gives null for the scene.
    EXPECT_EQ(scene.Scene(), nullptr);
    Platform::Task<> activation = scene.ActivateAsync();
    Step(2);
    EXPECT_TRUE(activation.IsCompleted() && !activation.IsFaulted());
    ASSERT_NE(scene.Scene(), nullptr);
    // The single root is the one created by the catalogue's builder function, so activation
    // brought in the content too.
    EXPECT_EQ(scene.Scene()->RootCount(), 1U);
}

TEST_F(SceneLoaderTest, FailuresAndCancellationComeThroughTheTask) {
    // An unknown name must not throw from the call; the error appears on the task after stepping.
    Platform::Task<SceneInstance> missing =
        _loader->LoadSceneAsync("Nowhere", Platform::LoadSceneMode::Single, true);
    Platform::CancellationTokenSource source;
    Platform::Task<SceneInstance> cancelled =
        _loader->LoadSceneAsync("Application", Platform::LoadSceneMode::Single, true, source.Token());
    // Cancelling ends the caller's wait but not the load, so the scene still turns up in the
    // manager.
    source.Cancel();
    Step(2);
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_TRUE(cancelled.IsCanceled());
    // The load itself went on.
    EXPECT_NE(_scenes.GetSceneByName("Application"), nullptr);
}

} // namespace
} // namespace Companion
