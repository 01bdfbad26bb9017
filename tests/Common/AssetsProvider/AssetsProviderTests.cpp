/*
 * Requests assets by key through IAssetsProvider, backed by a real asset system whose catalogue
 * the fixture fills with one view and one data asset. A request hands back a task, and the tests
 * step the player loop to let it finish before reading its result. What was made or released is
 * then judged by the number of root objects in the scene. The typed component helpers and the
 * container installer are run against the same asset system, so they are checked end to end.
 */
#include "Common/AssetsProvider/AssetsProvider.h"
#include "Common/AssetsProvider/AssetsProviderExtensions.h"
#include "Common/AssetsProvider/AssetsProviderInstaller.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Scene/Scene.h"
#include "Support/PlayerLoopFixture.h"
#include "Support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Companion {
namespace {

using Platform::GameObject;
using Platform::Ref;

// The catalogue's builder attaches BadgeView, while nothing attaches MissingView, so looking for
// the latter on a built object has to fail.
class BadgeView : public Platform::Component {};
class MissingView : public Platform::Component {};

struct BadgeSettings {
    // The default differs from the 4 written to the JSON file, so reading 4 proves the file was
    // applied.
    int Size = 1;
    void FromJson(const nlohmann::json& json) { Platform::ReadOver(json, "Size", Size); }
};

class AssetsProviderTest : public Testing::PlayerLoopFixture {
protected:
    // Both catalogue entries exist before a test body runs. The data asset's key matches the file
    // name without its extension, and the temporary stream closes at the end of its statement, so
    // the JSON is fully written before the first load.
    AssetsProviderTest() {
        _catalogue.RegisterView<BadgeView>([](GameObject& root) {
            root.SetName("BadgeView");
            root.AddComponent<BadgeView>();
        });
        _catalogue.RegisterDataAsset<BadgeSettings>("Badge_Config");
        std::ofstream(_folder.Path() / "Badge_Config.json") << R"({"Size": 4})";
    }

    // Steps first and reads afterwards, because the task cannot progress while the test itself is
    // running. The completion check is an EXPECT since ASSERT macros need a function returning
    // void. Use it for requests that should succeed: Result() throws the stored error of a faulted
    // task.
    template <class T> T Await(Platform::Task<T> task, int frames = 3) {
        Step(frames);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Declaration order is construction order here: the catalogue takes the folder's path, the
    // system takes the catalogue and the scenes, and the provider takes the system. Moving a
    // member up would hand it something not yet constructed.
    Testing::TempDir _folder;
    Platform::SceneManager _scenes{Loop()};
    Platform::Scene& _scene = _scenes.CreateScene("Main");
    Platform::AssetCatalogue _catalogue{_folder.Path()};
    std::shared_ptr<Platform::AssetSystem> _system =
        std::make_shared<Platform::AssetSystem>(_catalogue, _scenes);
    std::shared_ptr<IAssetsProvider> _provider = std::make_shared<AssetsProvider>(_system);
};

TEST_F(AssetsProviderTest, EmptyKeyIsRefusedAtTheCallBeforeAnyOperation) {
    // The returned task is thrown away, so a refusal stored inside it would go unnoticed and end
    // in ADD_FAILURE. Just an exception thrown by the call itself passes.
    auto expectRefused = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentException& error) {
            EXPECT_EQ(error.BareMessage(), "Cannot be null or empty");
            EXPECT_EQ(error.ParamName(), "key");
        }
    };
    expectRefused([&] { static_cast<void>(_provider->LoadAsync<BadgeSettings>("")); });
    expectRefused([&] { static_cast<void>(_provider->InstantiateAsync("", nullptr, false)); });
    expectRefused([&] { static_cast<void>(_provider->InstantiateAsync("", {}, {}, nullptr)); });
    // These frames give an operation started by mistake the time to create its object, which the
    // root count would then reveal.
    Step(3);
    EXPECT_EQ(_scene.RootCount(), 0U);
}

TEST_F(AssetsProviderTest, InstantiatesUnderParentAndReleasesOnce) {
    GameObject& parent = _scene.CreateGameObject("Root");
    Ref<GameObject> view = Await(_provider->InstantiateAsync("BadgeView", &parent.GetTransform(), false));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Parent(), &parent);

    _provider->ReleaseInstance(view.Get());
    // The first pass hands in what the reference yields after its release, the second a plain
    // null, and both must be refused alike. The cast gives the braced list a single element type,
    // without which the loop would not compile.
    for (GameObject* instance : {view.Get(), static_cast<GameObject*>(nullptr)}) {
        try {
            _provider->ReleaseInstance(instance);
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "instance");
        }
    }
    Step();
    EXPECT_FALSE(view);
}

TEST_F(AssetsProviderTest, CancelledWaitEndsAtNextUpdateWhileTheObjectIsStillMade) {
    // Three frames per operation leave room to cancel while the object is still being made.
    _system->SetOperationFrames(3);
    Platform::CancellationTokenSource source;
    Platform::Task<Ref<GameObject>> wait =
        _provider->InstantiateAsync("BadgeView", nullptr, false, source.Token());
    source.Cancel();
    // Cancelling does not complete the wait on the spot; the task changes state during the next
    // step.
    EXPECT_FALSE(wait.IsCompleted());
    Step();
    EXPECT_TRUE(wait.IsCanceled());
    // With the step above this makes four frames, past the three the operation takes. The one root
    // shows that cancelling ended the wait but not the work, so an object nobody holds a reference
    // to is left in the scene.
    Step(3);
    EXPECT_EQ(_scene.RootCount(), 1U);
}

TEST_F(AssetsProviderTest, LoadsDataAssetsAndFailsUnknownKeysThroughTheTask) {
    std::shared_ptr<const BadgeSettings> settings =
        Await(_provider->LoadAsync<BadgeSettings>("Badge_Config"));
    EXPECT_EQ(settings->Size, 4);
    _provider->ReleaseAsset(settings);
    EXPECT_THROW(_provider->ReleaseAsset(std::shared_ptr<const BadgeSettings>()),
                 Platform::ArgumentNullException);

    // Unlike an empty key, an unknown one is accepted by the call and reported by the task. Await
    // is not used because its Result() would throw.
    Platform::Task<Ref<GameObject>> missing = _provider->InstantiateAsync("NoSuchView", nullptr, false);
    Step(3);
    EXPECT_TRUE(missing.IsFaulted());
}

TEST_F(AssetsProviderTest, ComponentFormsFindTheComponentOrReleaseTheObject) {
    // GLM takes the scalar part first, so this quaternion is the identity rotation.
    Ref<BadgeView> placed = Await(AssetsProviderExtensions::InstantiateAsync<BadgeView>(
        _provider, "BadgeView", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), nullptr));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetTransform().Position(), glm::vec3(1, 2, 3));
    AssetsProviderExtensions::ReleaseInstance(_provider.get(), placed.Get());
    Step();

    Ref<BadgeView> badge =
        Await(AssetsProviderExtensions::InstantiateAsync<BadgeView>(_provider, "BadgeView", nullptr, false));
    ASSERT_TRUE(badge);

    // The key is valid and its object does get built, but the component lookup on it fails, which
    // faults the task.
    Platform::Task<Ref<MissingView>> missing =
        AssetsProviderExtensions::InstantiateAsync<MissingView>(_provider, "BadgeView", nullptr, false);
    Step(3);
    ASSERT_TRUE(missing.IsFaulted());
    try {
        missing.Result();
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot find component of type 'MissingView' for key 'BadgeView'");
    }
    Step();
    // The remaining root is the badge. The object built for the failed lookup must be gone, or the
    // count would be 2.
    EXPECT_EQ(_scene.RootCount(), 1U);

    // A null provider also fails through the task, and does so at once: no frame is stepped before
    // the check.
    Platform::Task<Ref<BadgeView>> noProvider =
        AssetsProviderExtensions::InstantiateAsync<BadgeView>(nullptr, "BadgeView", nullptr, false);
    EXPECT_TRUE(noProvider.IsFaulted());

    AssetsProviderExtensions::ReleaseInstance(_provider.get(), badge.Get());
    Step();
    EXPECT_EQ(_scene.RootCount(), 0U);
    // The helper accepts an argument of a type that is no component and refuses it at run time,
    // naming the type in the message.
    BadgeSettings notAComponent;
    try {
        AssetsProviderExtensions::ReleaseInstance(_provider.get(), &notAComponent);
        ADD_FAILURE() << "no exception";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_EQ(error.BareMessage(), "Cannot release instance of type 'BadgeSettings'");
    }
}

TEST_F(AssetsProviderTest, InstallerRegistersTheProviderOverTheAssetSystem) {
    Platform::ContainerBuilder builder;
    builder.RegisterInstance(_system);
    AssetsProviderInstaller().Install(builder);
    auto scope = builder.Build();
    auto provider = scope->Resolve<IAssetsProvider>();
    // Two resolutions must yield the same pointer, so the scope shares one provider.
    EXPECT_EQ(provider, scope->Resolve<IAssetsProvider>());
    Ref<GameObject> view = Await(provider->InstantiateAsync("BadgeView", nullptr, false));
    EXPECT_TRUE(view);
    scope->Dispose();
}

} // namespace
} // namespace Companion
