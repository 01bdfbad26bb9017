/*
 * Checks that type names come out short, without namespace, enclosing class or template arguments.
 * TypeName works on a static type and is usable at compile time, while TypeNameOf takes an object
 * and reports its dynamic type.
 */
#include "Platform/Core/TypeName.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace Sample::Inner {
class EngineLogger {};
template <class T> class Task {};
template <class T> struct Outer {
    struct Nested {};
};
class Base {
public:
    // Makes Base polymorphic, which finding the dynamic type through a Base reference requires,
    // and lets unique_ptr<Base> delete derived objects correctly.
    virtual ~Base() = default;
};
class Derived : public Base {};
template <class T> class DerivedTemplate : public Base {};
} // namespace Sample::Inner

namespace {
struct LocalRecord {};
} // namespace

namespace Platform {
namespace {

// The short names must be ready at compile time.
static_assert(TypeName<Sample::Inner::EngineLogger>() == "EngineLogger");
static_assert(TypeName<Sample::Inner::Task<int>>() == "Task");

TEST(TypeName, IsTheShortNameWithoutNamespaceOrTemplateArguments) {
    EXPECT_EQ(TypeName<Sample::Inner::EngineLogger>(), "EngineLogger");
    EXPECT_EQ(TypeName<Sample::Inner::Task<int>>(), "Task");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // map.
    EXPECT_EQ((TypeName<Sample::Inner::Task<std::map<int, std::string>>>()), "Task");
    // The template arguments stand before the last name here, so cutting at the first angle
    // bracket would wrongly give Outer.
    EXPECT_EQ(TypeName<Sample::Inner::Outer<int>::Nested>(), "Nested");
    EXPECT_EQ(TypeName<LocalRecord>(), "LocalRecord");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST(TypeName, OfObjectIsTheMostDerivedType) {
    const std::unique_ptr<Sample::Inner::Base> derived = std::make_unique<Sample::Inner::Derived>();
    const std::unique_ptr<Sample::Inner::Base> templated =
        std::make_unique<Sample::Inner::DerivedTemplate<std::map<int, int>>>();
    const Sample::Inner::Base base;

    EXPECT_EQ(TypeNameOf(*derived), "Derived");
    EXPECT_EQ(TypeNameOf(*templated), "DerivedTemplate");
    EXPECT_EQ(TypeNameOf(base), "Base");
    EXPECT_EQ(TypeNameOf(LocalRecord{}), "LocalRecord");
    // The cached view stays valid and equal on later calls.
    EXPECT_EQ(TypeNameOf(*derived).data(), TypeNameOf(*derived).data());
}

} // namespace
} // namespace Platform
