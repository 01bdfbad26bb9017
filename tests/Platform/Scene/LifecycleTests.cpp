/*
 * Pins down when lifecycle calls happen and in which order, from creation through frames to
 * destruction, and how instantiation and scene changes fit in. Recorder components write their
 * calls into the fixture's journal, Step advances the loop, and Take returns and empties the
 * journal. A test therefore calls Take before the action it studies, so that earlier entries do
 * not mix in. Destroy is only a request until the frame ends, whereas unloading a scene acts at
 * once. Ref handles show which objects are still alive.
 */
#include "Platform/Core/Exceptions.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Scene/Instantiate.h"
#include "SceneTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Testing {
namespace {

using Platform::GameObject;
using Platform::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = SceneFixture;

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdateInComponentOrder) {
    GameObject& object = _scene.CreateGameObject("Window");
    Record(object, "A");
    Record(object, "B");
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));

    // Start runs for both components before the first Update of either, and likewise each phase
    // finishes before the next begins. The second step shows that Start is not repeated.
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, DisablingAndEnablingNeitherAwakesNorStartsAgain) {
    GameObject& object = _scene.CreateGameObject();
    Recorder& recorder = Record(object, "A");
    Step();
    Take();

    recorder.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable"));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    GameObject& object = _scene.CreateGameObject();
    Recorder& recorder = Record(object, "A");
    // Awake and OnEnable have already run inside Record. Only Start is still owed, and it waits
    // until a frame finds the component enabled.
    recorder.SetEnabled(false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));

    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationParentBeforeChild) {
    GameObject& parent = _scene.CreateGameObject("Parent");
    // The parent must be inactive before the recorders are added, since on an active object Awake
    // runs while the component is being added.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("Child");
    Record(parent, "P");
    Record(child, "C");
    Step();
    EXPECT_THAT(Take(), IsEmpty());

    parent.SetActive(true);
    // The parent is awake and enabled before the child's Awake, so a child may rely on its parent
    // there.
    EXPECT_THAT(Take(), ElementsAre("P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"));

    parent.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("P.OnDisable", "C.OnDisable"));
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameThenDisablesBeforeDestroying) {
    GameObject& object = _scene.CreateGameObject();
    Recorder& recorder = Record(object, "A");
    GameObject& child = object.CreateChild();
    Record(child, "C");
    Ref<GameObject> handle = object;
    Ref<GameObject> childHandle = child;
    Platform::CancellationToken token = object.GetCancellationTokenOnDestroy();
    // Destroys the object from inside its own Update. The object must outlive this call, and the
    // remaining Update and LateUpdate calls of the frame still run, for the child too.
    recorder.OnUpdate = [&] { Destroy(object); };
    Take();
    Step();
    // The whole subtree is disabled before the first OnDestroy, so a component being destroyed
    // never sees a still enabled neighbour in this tree.
    EXPECT_THAT(Take(),
                ElementsAre("A.Start", "C.Start", "A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate",
                            "A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(childHandle, nullptr);
    EXPECT_EQ(_scene.RootCount(), 0u);
    // Access through an emptied handle throws instead of touching freed memory.
    EXPECT_THROW(handle->Name(), Platform::NullReferenceException);
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneOnlyAfterTheFrame) {
    GameObject& object = _scene.CreateGameObject();
    Ref<GameObject> handle = object;
    Destroy(object);
    // The copy is taken between the request and the end of the frame, while the object still
    // exists. Both handles must turn to none together, and two such handles compare equal.
    Ref<GameObject> copy = handle;
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle->IsDestroyRequested());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(copy == handle);
    EXPECT_TRUE(copy == nullptr);
}

// OnDestroy is the counterpart of Awake: a component that was never awakened has nothing to undo
// and gets neither call.
TEST_F(LifecycleTest, NeverAwakenedComponentGetsNoOnDestroy) {
    GameObject& object = _scene.CreateGameObject();
    object.SetActive(false);
    Record(object, "A");
    Destroy(object);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& object = _scene.CreateGameObject();
    Recorder& first = Record(object, "A");
    Record(object, "B");
    Ref<Recorder> handle = first;
    Step();
    Take();

    Destroy(first);
    Step();
    // The request came between two frames, so the component still takes part in one full frame
    // before it is disabled and destroyed.
    EXPECT_THAT(Take(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable",
                                    "A.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    // An object cannot exist without its transform, so destroying that alone is refused.
    EXPECT_THROW(Destroy(object.GetTransform()), Platform::InvalidOperationException);
}

TEST_F(LifecycleTest, FailingUpdateIsLoggedAndOthersStillRun) {
    // The capture has to exist before the step, because the failure is logged during it.
    Platform::LogCapture log;
    GameObject& object = _scene.CreateGameObject();
    Recorder& failing = Record(object, "A");
    Record(object, "B");
    // Recorder writes its entry before calling this, so A.Update still appears in the journal.
    // A.LateUpdate follows too: a component that throws is not switched off.
    failing.OnUpdate = [] { throw Platform::InvalidOperationException("broken"); };
    Step();
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                                    "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_THAT(log.Entries()[0].Message, ::testing::HasSubstr("broken"));
}

// Reads in Awake what its builder set after AddComponent.
class Configured : public Platform::Component {
public:
    int Setting = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default Setting
    // of 0.
    int SeenInAwake = -1;
    int AwakeCalls = 0;

protected:
    void Awake() override {
        SeenInAwake = Setting;
        ++AwakeCalls;
    }
};

TEST_F(LifecycleTest, InstantiatedObjectAwakesAfterItsBuilder) {
    GameObject& parent = _scene.CreateGameObject("Root");
    GameObject& made = Platform::Instantiate(
        [](GameObject& object) {
            object.SetName("Made");
            // Setting is assigned after AddComponent returns. Had Awake run inside AddComponent,
            // as it does on an ordinary active object, SeenInAwake would be 0 instead of 7.
            object.AddComponent<Configured>().Setting = 7;
            object.CreateChild("Inner").AddComponent<Configured>().Setting = 8;
        },
        parent);
    EXPECT_EQ(made.Parent(), &parent);
    EXPECT_EQ(made.GetComponent<Configured>()->SeenInAwake, 7);
    EXPECT_EQ(made.GetChild(0).GetComponent<Configured>()->SeenInAwake, 8);
}

TEST_F(LifecycleTest, FailingBuilderLeavesNothingBehind) {
    GameObject& parent = _scene.CreateGameObject("Root");
    auto failing = [](GameObject& object) {
        object.AddComponent<Configured>();
        throw Platform::InvalidOperationException("bad asset");
    };
    // The builder's exception reaches the caller, and the half-built object must not remain under
    // the parent.
    EXPECT_THROW(Platform::Instantiate(failing, parent), Platform::InvalidOperationException);
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(LifecycleTest, CloneRebuildsTemplateWithItsNameActiveFlagAndPlace) {
    GameObject& parent = _scene.CreateGameObject("Root");
    GameObject& original = Platform::Instantiate(
        [](GameObject& object) {
            object.SetName("Item");
            object.AddComponent<Configured>().Setting = 3;
        },
        _scene);
    // These changes come after the builder ran, so they can reach the clone only by being copied
    // from the template as it is now. The builder alone would name it Item.
    original.SetName("Item template");
    original.SetActive(false);
    original.GetTransform().SetLocalPosition({5, 6, 0});

    GameObject& clone = Platform::Instantiate(original, parent);
    EXPECT_EQ(clone.Name(), "Item template");
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_EQ(clone.GetTransform().LocalPosition(), glm::vec3(5, 6, 0));
    // The template was awakened when it was made, but the clone takes over only its inactive flag.
    // Its own Awake waits for the first activation.
    EXPECT_EQ(clone.GetComponent<Configured>()->AwakeCalls, 0);

    clone.SetActive(true);
    EXPECT_EQ(clone.GetComponent<Configured>()->SeenInAwake, 3);

    // In world space the clone keeps the template's world place.
    GameObject& holder = _scene.CreateGameObject("Holder");
    holder.GetTransform().SetLocalPosition({100, 0, 0});
    // Keeping the local position (5, 6, 0) under the holder at x = 100 puts the template at (105,
    // 6, 0) in the world.
    original.SetParent(&holder, false);
    parent.GetTransform().SetLocalPosition({0, 50, 0});
    GameObject& placed = Platform::Instantiate(original, parent, true);
    EXPECT_EQ(placed.Parent(), &parent);
    EXPECT_EQ(placed.GetTransform().Position(), glm::vec3(105, 6, 0));
    // The new parent stands at y = 50, so keeping the world height of 6 needs a local y of 6 - 50
    // = -44.
    EXPECT_EQ(placed.GetTransform().LocalPosition(), glm::vec3(105, -44, 0));

    GameObject& plain = _scene.CreateGameObject("Plain");
    // An object made by CreateGameObject rather than by Instantiate with a builder cannot serve as
    // a template.
    EXPECT_THROW(Platform::Instantiate(plain, parent), Platform::InvalidOperationException);
}

TEST_F(LifecycleTest, UnloadingSceneDestroysItsObjectsButNotPersistentOnes) {
    Platform::Scene& level = _scenes.CreateScene("Level");
    GameObject& local = level.CreateGameObject("Local");
    GameObject& kept = level.CreateGameObject("Kept");
    Record(local, "L");
    GameObject& keptChild = kept.CreateChild("KeptChild");
    Record(keptChild, "K");
    Ref<GameObject> localHandle = local;
    Ref<GameObject> keptHandle = kept;
    Take();

    // Passing a child moves its whole tree: the root Kept survives the unload as well, as its
    // handle shows below.
    _scenes.DontDestroyOnLoad(keptChild);
    EXPECT_EQ(&keptChild.GetScene(), &_scenes.DontDestroyOnLoadScene());
    _scenes.UnloadScene(level);

    // No frame is stepped here, so the unload itself destroys the objects. There are no K entries
    // either, which means that changing scene neither disables nor enables a component.
    EXPECT_THAT(Take(), ElementsAre("L.OnDisable", "L.OnDestroy"));
    EXPECT_FALSE(localHandle);
    EXPECT_TRUE(keptHandle);
    EXPECT_EQ(_scenes.GetSceneByName("Level"), nullptr);
    EXPECT_THROW(_scenes.UnloadScene(_scenes.DontDestroyOnLoadScene()), Platform::InvalidOperationException);
}

TEST_F(LifecycleTest, ActiveScenePassesOnWhenUnloaded) {
    EXPECT_EQ(_scenes.ActiveScene(), &_scene);
    Platform::Scene& level = _scenes.CreateScene("Level");
    // Creating another scene does not make it the active one. That takes an explicit call.
    EXPECT_EQ(_scenes.ActiveScene(), &_scene);
    _scenes.SetActiveScene(level);
    Ref<Platform::Scene> handle = level;
    _scenes.UnloadScene(level);
    EXPECT_FALSE(handle);
    // Unloading the active scene hands the role to the remaining one, so ActiveScene does not
    // point at a destroyed scene.
    EXPECT_EQ(_scenes.ActiveScene(), &_scene);
    EXPECT_THROW(_scenes.SetActiveScene(_scenes.DontDestroyOnLoadScene()),
                 Platform::InvalidOperationException);
}

TEST_F(LifecycleTest, MovingNonRootObjectToAnotherSceneIsRefused) {
    Platform::Scene& other = _scenes.CreateScene("Other");
    GameObject& root = _scene.CreateGameObject("Root");
    GameObject& child = root.CreateChild("Child");
    // A child belongs to the scene of its root. Moving it alone would split one tree across two
    // scenes.
    EXPECT_THROW(_scenes.MoveGameObjectToScene(child, other), Platform::InvalidOperationException);

    _scenes.MoveGameObjectToScene(root, other);
    // Moving the root takes its children along.
    EXPECT_EQ(&child.GetScene(), &other);
    EXPECT_EQ(other.RootCount(), 1u);
    EXPECT_EQ(_scene.RootCount(), 0u);
}

} // namespace
} // namespace Testing
