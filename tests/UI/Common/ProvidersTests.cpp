/*
 * Checks how the two providers hand out scene objects and treat missing ones. ScrollRectProvider
 * is strict when constructed and lenient afterwards: it throws on a missing view, yet ignores a
 * missing replacement. RootsRectProvider just stores its three containers, whether it is built
 * directly or by the container builder. Destroyed objects are made with Destroy followed by
 * Step(), while a Ref to them is still held.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/LifetimeScope.h"
#include "Platform/Core/Exceptions.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UiFixture.h"
#include "UI/Common/RootsRectProvider.h"
#include "UI/Common/ScrollRectProvider.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;
using Companion::FastScrollRect;
using Companion::IRootsRectProvider;
using Companion::RootsRectProvider;
using Companion::ScrollRectProvider;

class Providers : public Testing::UiFixture {
protected:
    FastScrollRect& AddScroll(const std::string& name) {
        return AddRect(_canvasObject, name, {100, 100}).AddComponent<FastScrollRect>();
    }
};

TEST_F(Providers, ScrollProviderRejectsAMissingScrollView) {
    GameObject& doomed = AddRect(_canvasObject, "Doomed", {100, 100});
    Ref<FastScrollRect> destroyed = doomed.AddComponent<FastScrollRect>();
    Destroy(doomed);
    Step();
    // Both forms of missing are tried: a Ref that never had a target and one whose target has
    // since been destroyed.
    for (const Ref<FastScrollRect>& missing : {Ref<FastScrollRect>(), destroyed}) {
        try {
            ScrollRectProvider provider(missing);
            // Reached only if the constructor did not throw; without it, the test would pass
            // silently in that case.
            ADD_FAILURE() << "accepted a missing scroll view";
        } catch (const ArgumentNullException& exception) {
            EXPECT_EQ(exception.ParamName(), "rootScrollRect");
        }
    }
}

TEST_F(Providers, ScrollProviderIgnoresNullAndDestroyedReplacements) {
    FastScrollRect& first = AddScroll("First");
    FastScrollRect& second = AddScroll("Second");
    ScrollRectProvider provider(first);
    EXPECT_EQ(provider.ScrollRect(), &first);

    provider.SetScrollRect(nullptr);
    EXPECT_EQ(provider.ScrollRect(), &first);
    GameObject& doomed = AddRect(_canvasObject, "Doomed", {100, 100});
    Ref<FastScrollRect> destroyed = doomed.AddComponent<FastScrollRect>();
    Destroy(doomed);
    Step();
    // A destroyed view is treated like null, so the provider keeps its last good view.
    provider.SetScrollRect(destroyed);
    EXPECT_EQ(provider.ScrollRect(), &first);

    provider.SetScrollRect(second);
    EXPECT_EQ(provider.ScrollRect(), &second);
    Destroy(second.GetGameObject());
    Step();
    // Losing the current view does not bring back the first one; callers have to expect null from
    // the getter.
    EXPECT_EQ(provider.ScrollRect(), nullptr);
}

TEST_F(Providers, RootsProviderTakesItsThreeContainersByName) {
    RectTransform& top = RectOf(AddRect(_canvasObject, "Top", {1, 1}));
    RectTransform& dock = RectOf(AddRect(_canvasObject, "Dock", {1, 1}));
    RectTransform& overlay = RectOf(AddRect(_canvasObject, "Overlay", {1, 1}));
    // The three parameters share one type, so their names are all that can tell them apart.
    ContainerBuilder builder;
    // Given out of order: only the names count.
    builder.Register<RootsRectProvider>(Lifetime::Singleton)
        .As<IRootsRectProvider>()
        .WithParameter("overlayRoot", Ref<RectTransform>(overlay))
        .WithParameter("topWindowRoot", Ref<RectTransform>(top))
        .WithParameter("dockRoot", Ref<RectTransform>(dock));
    auto scope = builder.Build();
    auto roots = scope->Resolve<IRootsRectProvider>();
    EXPECT_EQ(roots->TopWindowRoot(), &top);
    EXPECT_EQ(roots->DockRoot(), &dock);
    EXPECT_EQ(roots->OverlayRoot(), &overlay);
    // As a singleton, a second resolve returns the same instance.
    EXPECT_EQ(scope->Resolve<IRootsRectProvider>(), roots);
    scope->Dispose();
}

// Unlike the scroll provider, this one accepts null, so the check is left to whoever reads a root.
TEST_F(Providers, RootsProviderStoresMissingContainersUnchecked) {
    RootsRectProvider roots(nullptr, nullptr, nullptr);
    EXPECT_EQ(roots.TopWindowRoot(), nullptr);
    EXPECT_EQ(roots.DockRoot(), nullptr);
    EXPECT_EQ(roots.OverlayRoot(), nullptr);
}

} // namespace
