/*
 * Tests an asset system that loads data assets, builds object trees and loads scenes by string
 * key. A catalogue says what each key stands for and has to be filled before the system can find
 * anything under it. Each load returns a handle at once, while the work is done on a later frame,
 * so the tests check the handle, step the player loop and check again. Success and failure are
 * both reported through the handle, or through the task made from it. Data assets are read from
 * JSON files in a temporary folder, so a test can rewrite a file between two loads.
 */
#include "Platform/Assets/AssetSystem.h"
#include "Platform/Scene/Scene.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unordered_set>

namespace Companion::Views {
// Stands for a window view class; only its name matters to the catalogue.
class ChatView {};
} // namespace Companion::Views

namespace Platform {
namespace {

// A data asset whose initialisers are its defaults. The fixture's file names one member, so a load
// gives maxTutorialSteps 4 in place of 6 and leaves delayAfterDockTutorial at 0.6.
struct TutorialSettings {
    int maxTutorialSteps = 6;
    float delayAfterDockTutorial = 0.6f;

    void FromJson(const nlohmann::json& json) {
        ReadOver(json, "MaxTutorialSteps", maxTutorialSteps);
        ReadOver(json, "DelayAfterDockTutorial", delayAfterDockTutorial);
    }
};

// A second asset type that is never registered and accepts any JSON, so asking for it can fail on
// the type but not on the parsing.
struct OtherSettings {
    void FromJson(const nlohmann::json&) {}
};

// A view: a root with two children, so a whole tree comes from one key.
void BuildChatView(GameObject& root) {
    // The root is made by the caller; the builder names it and fills it. The order of the children
    // matters, as a test expects Messages at index 1.
    root.SetName("ChatView");
    root.CreateChild("Header");
    root.CreateChild("Messages");
}

void BuildScene(Scene& scene) {
    // The root is named after its scene, Menu giving MenuRoot, so one builder serves the three
    // scenes and their roots can still be told apart.
    scene.CreateGameObject(scene.Name() + "Root");
}

// Member order matters here: the folder must exist before the catalogue takes its path, and the
// asset system comes last because it is built from the catalogue and the scene manager.
// Destruction runs the other way, so the system goes first.
class AssetSystemTest : public Testing::PlayerLoopFixture {
protected:
    AssetSystemTest() : _catalogue(_folder.Path()) {
        _catalogue.RegisterView<Companion::Views::ChatView>(BuildChatView);
        _catalogue.RegisterDataAsset<TutorialSettings>("Tutorial_Config");
        for (const char* name : {"Application", "Menu", "Overlay"}) {
            _catalogue.RegisterScene(name, BuildScene);
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any test can load it.
        std::ofstream(_folder.Path() / "Tutorial_Config.json") << R"({"MaxTutorialSteps": 4})";
    }

    // The loaded scenes' names, in load order.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (Scene* scene : _scenes.Scenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    Testing::TempDir _folder;
    AssetCatalogue _catalogue;
    SceneManager _scenes{Loop()};
    AssetSystem _assets{_catalogue, _scenes};
};

// The key is derived from the class type, with the namespaces dropped.
TEST_F(AssetSystemTest, ViewKeyIsItsClassShortName) {
    EXPECT_TRUE(_catalogue.Contains("ChatView"));
    EXPECT_FALSE(_catalogue.Contains("Companion::Views::ChatView"));
}

TEST_F(AssetSystemTest, RefusesEmptyAndDuplicateKeys) {
    // The taken keys belong to a view, a data asset and a scene. A new view builder clashes with
    // each of them, so the kinds share one set of keys.
    for (const char* key : {"", "ChatView", "Tutorial_Config", "Menu"}) {
        try {
            _catalogue.RegisterBuilder(key, BuildChatView);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "registered '" << key << "'";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "key");
        }
    }
}

TEST_F(AssetSystemTest, DataAssetLoadsOnTheNextFrameOverItsDefaults) {
    auto handle = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config");
    // The file already exists, but the load must not finish inside the call: callers can rely on
    // at least one frame passing.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.PercentComplete(), 0.0f);

    Step();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(handle.PercentComplete(), 1.0f);
    EXPECT_EQ(handle.Result()->maxTutorialSteps, 4);
    EXPECT_FLOAT_EQ(handle.Result()->delayAfterDockTutorial, 0.6f);
}

// Two loads of one key count as two holds on a single object. Two releases succeed, the third
// finds nothing left to release, and the key is then free to be read afresh.
TEST_F(AssetSystemTest, LoadsOfOneKeyShareTheAssetUntilAllAreReleased) {
    auto first = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config");
    auto second = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config");
    Step();
    // This pointer keeps the object alive after the system has let go of it, so the third release
    // still passes a real address and is refused by the system's own records.
    std::shared_ptr<const TutorialSettings> asset = first.Result();
    EXPECT_EQ(asset, second.Result());

    EXPECT_TRUE(_assets.Release(asset));
    EXPECT_TRUE(_assets.Release(asset));
    EXPECT_FALSE(_assets.Release(asset));
    // A pointer the system never handed out is refused with false and not with an exception.
    EXPECT_FALSE(_assets.Release(std::make_shared<const int>(1)));

    // Released fully, the next load reads the file again.
    std::ofstream(_folder.Path() / "Tutorial_Config.json") << R"({"MaxTutorialSteps": 9})";
    auto third = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config");
    Step();
    EXPECT_EQ(third.Result()->maxTutorialSteps, 9);
}

TEST_F(AssetSystemTest, MissingOrMismatchedKeyFailsTheOperationClearly) {
    // Each operation fails on its frame, not at the call, with the key named.
    auto missingLoad = _assets.LoadAssetAsync<TutorialSettings>("Missing");
    auto emptyLoad = _assets.LoadAssetAsync<TutorialSettings>("");
    auto wrongType = _assets.LoadAssetAsync<OtherSettings>("Tutorial_Config");
    auto viewAsData = _assets.LoadAssetAsync<TutorialSettings>("ChatView");
    auto missingObject = _assets.InstantiateAsync("Missing");
    auto dataAsObject = _assets.InstantiateAsync("Tutorial_Config");
    auto missingScene = _assets.LoadSceneAsync("Missing");
    auto viewAsScene = _assets.LoadSceneAsync("ChatView");
    // With the default setting an operation takes one frame, so a single step settles the eight of
    // them.
    Step();

    const std::vector<std::pair<std::exception_ptr, std::string>> outcomes = {
        {missingLoad.OperationException(), "No asset is registered under the key 'Missing'."},
        {emptyLoad.OperationException(), "No asset is registered under the key ''."},
        {wrongType.OperationException(),
         "The asset under the key 'Tutorial_Config' is not a 'OtherSettings'."},
        {viewAsData.OperationException(), "The asset under the key 'ChatView' is not a 'TutorialSettings'."},
        {missingObject.OperationException(), "No asset is registered under the key 'Missing'."},
        {dataAsObject.OperationException(), "The asset under the key 'Tutorial_Config' is not an object."},
        {missingScene.OperationException(), "No asset is registered under the key 'Missing'."},
        {viewAsScene.OperationException(), "The asset under the key 'ChatView' is not a scene."},
    };
    for (const auto& [exception, message] : outcomes) {
        ASSERT_NE(exception, nullptr) << message;
        // An exception_ptr cannot be inspected directly, so it is thrown again to reach its
        // message. A type other than InvalidKeyException would escape the handler and fail the
        // test.
        try {
            std::rethrow_exception(exception);
        } catch (const InvalidKeyException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_EQ(missingLoad.Status(), AsyncOperationStatus::Failed);
    // Reading the result of a failed handle throws InvalidOperationException, not the
    // InvalidKeyException that OperationException holds. Code that needs the cause must read the
    // latter.
    EXPECT_THROW(missingLoad.Result(), InvalidOperationException);
    // The failed scene loads must not leave a half-made scene behind.
    EXPECT_TRUE(_scenes.Scenes().empty());
}

// A task passes on the original InvalidKeyException, where the handle's own Result throws a
// general one.
TEST_F(AssetSystemTest, AwaitingAFailedOperationRethrowsItsError) {
    auto task = _assets.LoadAssetAsync<TutorialSettings>("Missing").ToTask();
    EXPECT_FALSE(task.IsCompleted());
    Step();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidKeyException);
}

TEST_F(AssetSystemTest, InstantiatesTheWholeTreeUnderTheParentAndReleasesIt) {
    auto scene = _assets.LoadSceneAsync("Application");
    Step();
    GameObject& root = scene.Result().GetScene()->GetRoot(0);

    auto handle = _assets.InstantiateAsync("ChatView", &root.GetTransform(), false);
    auto task = handle.ToTask();
    // The view is built on the frame that completes the operation, so the parent has no child yet.
    EXPECT_EQ(root.ChildCount(), 0u);
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // A Ref compares equal to null once its object has been destroyed, which the checks after the
    // release depend on.
    Ref<GameObject> view = task.Result();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Parent(), &root);
    EXPECT_EQ(view->ChildCount(), 2u);
    EXPECT_EQ(view->GetChild(1).Name(), "Messages");

    // The call reports success straight away, and the effect on the tree is checked after a frame
    // has run.
    EXPECT_TRUE(_assets.ReleaseInstance(*view));
    Step();
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);

    // Only tracked instances are released; anything else is left alone.
    GameObject& other = root.CreateChild("NotAnInstance");
    EXPECT_FALSE(_assets.ReleaseInstance(other));
    Step();
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST_F(AssetSystemTest, InstanceWithoutParentGoesToTheActiveScene) {
    // No scene is loaded and no parent is given, so there is nowhere to put the view and the
    // operation fails.
    auto noScene = _assets.InstantiateAsync("ChatView");
    Step();
    EXPECT_EQ(noScene.Status(), AsyncOperationStatus::Failed);

    // The returned handle is dropped on purpose: the load carries on without anybody holding it.
    _assets.LoadSceneAsync("Application");
    Step();
    // The quaternion takes w first, so this is the identity rotation. With no parent, the position
    // given is also the world position.
    auto handle = _assets.InstantiateAsync("ChatView", glm::vec3(1.0f, 2.0f, 3.0f), glm::quat(1.0f, 0, 0, 0));
    Step();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(&handle.Result()->GetScene(), _scenes.ActiveScene());
    EXPECT_EQ(handle.Result()->Parent(), nullptr);
    EXPECT_EQ(handle.Result()->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(AssetSystemTest, ParentDestroyedBeforeTheWorkRunsFailsTheInstantiation) {
    _assets.LoadSceneAsync("Application");
    Step();
    GameObject& parent = _scenes.ActiveScene()->CreateGameObject("Container");
    // Two frames leave room for the destruction to take effect before the instantiation reaches
    // its work.
    _assets.SetOperationFrames(2);
    auto handle = _assets.InstantiateAsync("ChatView", &parent.GetTransform(), false);
    Destroy(parent);
    Step(2);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    // The one remaining root is ApplicationRoot. Container is gone, and the view was not placed at
    // the top of the scene as a fallback.
    EXPECT_EQ(_scenes.ActiveScene()->RootCount(), 1u);
}

// Cancelling a wait gives up the waiting and not the work. With three frames per operation, the
// token is cancelled after frame 1, the task ends in frame 2 and the operation succeeds in frame
// 3.
TEST_F(AssetSystemTest, CancelledWaitEndsAtTheNextPollAndTheOperationRunsOn) {
    _assets.LoadSceneAsync("Application");
    Step();
    _assets.SetOperationFrames(3);
    CancellationTokenSource source;
    auto handle = _assets.InstantiateAsync("ChatView");
    auto task = handle.ToTask(source.Token());

    Step();
    source.Cancel();
    EXPECT_FALSE(task.IsCompleted()) << "noticed only when the wait polls";
    Step();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(handle.IsDone());

    Step();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_NE(handle.Result(), nullptr);
    // The caller that gave up waiting can still find the finished view through the handle, and has
    // to release it like any other instance.
    EXPECT_TRUE(_assets.ReleaseInstance(*handle.Result()));
}

TEST_F(AssetSystemTest, AlreadyCancelledTokenEndsTheWaitAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    auto task = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config").ToTask(source.Token());
    // No frame is stepped: a token cancelled beforehand is noticed when the task is made, not at
    // the first poll.
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(AssetSystemTest, ProgressRisesFrameByFrame) {
    _assets.SetOperationFrames(4);
    auto handle = _assets.LoadAssetAsync<TutorialSettings>("Tutorial_Config");
    // The first value is taken before any frame, so four frames give five values. Quarters are
    // exact in binary, which lets the list be compared without a tolerance.
    std::vector<float> seen{handle.PercentComplete()};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(handle.IsDone()) << frame;
        Step();
        seen.push_back(handle.PercentComplete());
    }
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(AssetSystemTest, SingleLoadReplacesEveryLoadedSceneAndAdditiveKeepsThem) {
    auto menu = _assets.LoadSceneAsync("Menu", LoadSceneMode::Single);
    Step();
    // Held so that the test can see the object itself destroyed when its scene is replaced.
    Ref<GameObject> menuRoot(menu.Result().GetScene()->GetRoot(0));
    auto overlay = _assets.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu", "Overlay"}));
    // An additive load leaves the active scene as it was, although Overlay is the newer one.
    EXPECT_EQ(_scenes.ActiveScene()->Name(), "Menu");

    auto application = _assets.LoadSceneAsync("Application", LoadSceneMode::Single, true, 100);
    Step();
    // The single load removes Menu and the additively loaded Overlay alike, and the new scene
    // becomes the active one.
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Application"});
    EXPECT_EQ(_scenes.ActiveScene(), application.Result().GetScene());
    EXPECT_EQ(application.Result().GetScene()->GetRoot(0).Name(), "ApplicationRoot");
    EXPECT_EQ(menuRoot, nullptr);
    // The old handle can still be read, but its instance now reports no scene, so a kept instance
    // must be checked before use.
    EXPECT_EQ(menu.Result().GetScene(), nullptr);
}

TEST_F(AssetSystemTest, SceneLoadedWithoutActivationWaitsForActivateAsync) {
    // With the last argument false, the operation finishes without putting a scene in the manager.
    // The instance is then a promise of a scene that ActivateAsync has to redeem.
    auto handle = _assets.LoadSceneAsync("Application", LoadSceneMode::Single, false);
    Step();
    ASSERT_TRUE(handle.IsDone());
    SceneInstance instance = handle.Result();
    EXPECT_FALSE(instance.IsActivated());
    EXPECT_EQ(instance.GetScene(), nullptr);
    EXPECT_TRUE(_scenes.Scenes().empty());

    auto activation = instance.ActivateAsync();
    // A second call before the activation has run returns the same operation, so the scene cannot
    // be added twice.
    EXPECT_EQ(activation, instance.ActivateAsync());
    auto task = activation.ToTask();
    Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_NE(instance.GetScene(), nullptr);
    EXPECT_EQ(task.Result(), instance.GetScene());
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Application"});

    // Activating again does nothing more.
    EXPECT_TRUE(instance.ActivateAsync().IsDone());
    Step();
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Application"});
}

TEST_F(AssetSystemTest, UnloadRemovesTheSceneOnceAndFailsAfterwards) {
    auto loaded = _assets.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    Step();
    SceneInstance instance = loaded.Result();

    auto unload = _assets.UnloadSceneAsync(instance);
    // The scene stays loaded until the operation's frame, so code running in between can still use
    // it.
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Overlay"});
    Step();
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(_scenes.Scenes().empty());
    EXPECT_EQ(instance.GetScene(), nullptr);

    // The instance no longer has a scene, so unloading it again fails on its frame instead of
    // passing quietly.
    auto again = _assets.UnloadSceneAsync(instance);
    Step();
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed);
}

// Equality follows the load and not the scene's name: two loads of Menu differ, while copies of
// one load's instance are equal and hash alike, as unordered containers require.
TEST_F(AssetSystemTest, SceneInstancesOfOneLoadAreEqualWithOneHash) {
    auto first = _assets.LoadSceneAsync("Menu", LoadSceneMode::Additive);
    auto second = _assets.LoadSceneAsync("Menu", LoadSceneMode::Additive);
    Step();
    SceneInstance copy = first.Result();
    EXPECT_EQ(copy, first.Result());
    EXPECT_EQ(std::hash<SceneInstance>()(copy), std::hash<SceneInstance>()(first.Result()));
    EXPECT_FALSE(copy == second.Result());
    // Three instances go in and two stay, because the copy and the first result count as one.
    std::unordered_set<SceneInstance> set{copy, first.Result(), second.Result()};
    EXPECT_EQ(set.size(), 2u);
}

// Uses plain locals instead of the fixture, because the system has to be destroyed while the loop,
// the scenes and the handle live on.
TEST(AssetSystemLifetime, DestroyingTheSystemFailsItsPendingOperations) {
    PlayerLoop loop;
    Testing::TempDir folder;
    AssetCatalogue catalogue(folder.Path());
    catalogue.RegisterView<Companion::Views::ChatView>(BuildChatView);
    SceneManager scenes(loop);
    AsyncOperationHandle<Ref<GameObject>> handle;
    Task<Ref<GameObject>> task;
    {
        AssetSystem assets(catalogue, scenes);
        handle = assets.InstantiateAsync("ChatView");
        task = handle.ToTask();
    }
    // The handle fails inside the destructor, before any frame. The task made from it hears of
    // this when the next frame polls the wait, so a frame is run before the task is checked.
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    loop.RunFrame(1.0 / 60);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), ObjectDisposedException);
}

} // namespace
} // namespace Platform
