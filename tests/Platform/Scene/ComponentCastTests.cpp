/*
 * Compares ComponentCast with dynamic_cast, for const and non-const pointers, over components
 * whose class layouts differ. One object carries four hand-written classes with different base
 * orders and 80 generated ones, and the test casts each of its components to four target types.
 * Everything runs repeatedly, so that answers given after other classes have been looked up are
 * compared too. The component lookups of GameObject are then checked on the same object.
 */
#include "Platform/Scene/ComponentCast.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>
#include <utility>

namespace Testing {
namespace {

using Platform::Component;
using Platform::ComponentCast;
using Platform::GameObject;

struct IFirst {
    virtual ~IFirst() = default;
    int First = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int Second = 2;
};

class Plain : public Component {};
class Both : public Component, public IFirst, public ISecond {};
// Component is not the first base here, so every cast moves the pointer.
class SecondFirst : public ISecond, public Component {};
class DerivedBoth : public Both {};
// More classes than the cache has slots, so that they share slots.
template <int N> class Numbered : public Component, public ISecond {};

template <class T> void ExpectSameAsDynamicCast(Component& component) {
    // The second round asks the same question again, so a remembered answer is compared as well as
    // a fresh one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ComponentCast<T>(&component), dynamic_cast<T*>(&component)) << typeid(component).name();
        const Component& constant = component;
        EXPECT_EQ(ComponentCast<const T>(&constant), dynamic_cast<const T*>(&constant));
    }
}

template <int... N> void AddNumbered(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Numbered<N>>(), ...);
}

using ComponentCastTest = SceneFixture;

TEST_F(ComponentCastTest, FindsWhatDynamicCastFindsWhateverTheBasesAndTheirOrder) {
    GameObject& object = _scene.CreateGameObject("Object");
    object.AddComponent<Plain>();
    object.AddComponent<Both>();
    object.AddComponent<SecondFirst>();
    object.AddComponent<DerivedBoth>();
    AddNumbered(object, std::make_integer_sequence<int, 80>());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t index = 0; index < object.ComponentCount(); ++index) {
            Component& component = object.GetComponentAt(index);
            ExpectSameAsDynamicCast<IFirst>(component);
            ExpectSameAsDynamicCast<ISecond>(component);
            ExpectSameAsDynamicCast<Both>(component);
            ExpectSameAsDynamicCast<Plain>(component);
        }
    }
    EXPECT_EQ(ComponentCast<ISecond>(static_cast<Component*>(nullptr)), nullptr);
    // Both comes first among the matches, and its ISecond part lies behind two other bases. A
    // pointer that was not moved would read something other than 2.
    EXPECT_EQ(object.GetComponent<ISecond>()->Second, 2);
    EXPECT_EQ(object.GetComponents<IFirst>().size(), 2U);
    // Both, SecondFirst and DerivedBoth give 3, and the numbered classes add 80.
    EXPECT_EQ(object.GetComponents<ISecond>().size(), 83U);
}

} // namespace
} // namespace Testing
