/*
 * Times one frame of a PlayerLoop that drives both a scene of ticking components and a
 * TweenRunner. The scene is built first, collecting raw pointers to item rectangles and canvas
 * groups; the tweens then write to those through their callbacks. The timed loop does nothing but
 * run frames with a fixed step of 1/60.
 */
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Tween/Tween.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Does a little per-frame work, as a typical view component would.
class Ticker : public Platform::Component {
public:
    int Ticks = 0;

protected:
    void Update() override { ++Ticks; }
};

// 2,000 user-interface objects (40 windows of 49 children under a canvas,
// each with a ticking component) and 200 tweens: 100 moving rectangles and
// 100 fading canvas groups. One iteration is one whole frame of the loop.
void SceneFrameWithTweens(benchmark::State& state) {
    Platform::PlayerLoop loop;
    Platform::SceneManager scenes(loop);
    // Declared after the scene manager, so it is destroyed first; its tween callbacks hold raw
    // pointers to components of that manager's scene.
    Platform::TweenRunner runner(loop);
    Platform::Scene& scene = scenes.CreateScene("Main");

    Platform::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 1920});
    std::vector<Platform::RectTransform*> rects;
    std::vector<Platform::CanvasGroup*> groups;
    // Gives 40 * (1 + 49) = 2,000 objects besides the canvas. Only the 1,960 items go into rects;
    // the windows' own rectangles are left out.
    for (int window = 0; window < 40; ++window) {
        Platform::GameObject& root = canvas.CreateChild("Window");
        root.AddComponent<Platform::RectTransform>();
        root.AddComponent<Ticker>();
        groups.push_back(&root.AddComponent<Platform::CanvasGroup>());
        for (int item = 0; item < 49; ++item) {
            Platform::GameObject& child = root.CreateChild("Item");
            rects.push_back(&child.AddComponent<Platform::RectTransform>());
            child.AddComponent<Ticker>();
        }
    }
    // The windows supply 40 groups, so 60 more go on items. The index follows the growing size,
    // from 40 * 7 = 280 to 99 * 7 = 693, so no item is picked twice.
    while (groups.size() < 100) {
        Platform::GameObject& owner = rects[groups.size() * 7]->GetGameObject();
        groups.push_back(&owner.AddComponent<Platform::CanvasGroup>());
    }

    for (int index = 0; index < 100; ++index) {
        // A stride of 19 spreads the moving rectangles over the windows; the last index, 99 * 19 =
        // 1881, stays below 1,960.
        Platform::RectTransform* rect = rects[static_cast<std::size_t>(index) * 19];
        // At 1/60 per frame a duration of 1e6 takes 60 million frames, so tweens do not finish
        // during the measurement and the load stays constant.
        Platform::Tween::Create(glm::vec2(0, 0), glm::vec2(300, 600), 1e6f)
            .WithEase(Platform::Ease::OutBack)
            .BindTo(*rect)
            .Bind([rect](glm::vec2 position) { rect->SetAnchoredPosition(position); }, runner);
        Platform::CanvasGroup* group = groups[static_cast<std::size_t>(index)];
        Platform::Tween::Create(0.0f, 1.0f, 1e6f)
            .WithEase(Platform::Ease::InOutQuad)
            .BindTo(*group)
            .Bind([group](float alpha) { group->SetAlpha(alpha); }, runner);
    }

    for (auto _ : state) {
        loop.RunFrame(1.0 / 60);
    }
    // Reads 200 as long as no tween has ended; a lower figure would mean that the later frames did
    // less work.
    state.counters["tweens"] = static_cast<double>(runner.RunningCount());
}
BENCHMARK(SceneFrameWithTweens)->Unit(benchmark::kMicrosecond);

} // namespace
