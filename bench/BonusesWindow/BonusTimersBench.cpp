#include "BonusesWindow/BonusItem/BonusItemView.h"
#include "BonusesWindow/BonusesViewBuilder.h"
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Core/SystemClock.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Utils/Data/UtcTicks.h"

#include <benchmark/benchmark.h>

namespace Companion::Bench {

namespace {

// The bonuses tab's cards counting down: each benchmark iteration is one
// second of 60 frames in which every card ticks once (its text, its colour
// and the layout it dirties). Reported per second of ticks.
void BonusCardTimers(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    const Platform::DateTime start(2026, 3, 1, 12, 0, 0, Platform::DateTimeKind::Utc);
    Platform::ScopedUtcNowOverride clock(start);
    Platform::PlayerLoop loop;
    Platform::TweenRunner runner(loop);
    Platform::SceneManager scenes(loop);
    Platform::Scene& scene = scenes.CreateScene("Bonuses");
    Platform::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    canvas.AddComponent<Platform::Canvas>();
    Platform::GameObject& list = canvas.CreateChild("Content");
    list.AddComponent<Platform::RectTransform>();
    auto& stack = list.AddComponent<Platform::VerticalLayoutGroup>();
    stack.SetChildControlHeight(true);
    stack.SetChildControlWidth(true);
    Platform::CancellationTokenSource timers;
    std::vector<Platform::Task<>> running;
    for (int index = 0; index < cards; ++index) {
        Platform::GameObject& card = Platform::Instantiate(BonusesViewBuilder::BuildCard, list);
        auto* view = card.GetComponent<BonusItemView>();
        view->SetPromocode("CODE" + std::to_string(index));
        // Hours left, so the clock text changes at every tick.
        view->SetExpiredAt(UtcTicks(start.AddHours(20 + index % 3)));
        running.push_back(view->StartTimer(timers.Token()));
    }
    loop.RunFrame(1.0 / 60);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            clock.Advance(Platform::TimeSpan::FromSeconds(1.0 / 60));
            loop.RunFrame(1.0 / 60);
        }
    }
    state.counters["cards"] = cards;
    timers.Cancel();
    loop.RunFrame(1.0 / 60);
}
BENCHMARK(BonusCardTimers)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Companion::Bench
