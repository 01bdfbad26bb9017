/*
 * Times scrolling through a long recycled list while checking that the list keeps up. RowList
 * creates holders from an item template and rewrites their label when they are bound to an item.
 * The benchmark sets the content position directly, runs a frame so the list can react, then
 * compares the first visible holder with the index expected from that position. It also records
 * how many holders exist beyond the visible ones.
 */
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RecyclingListView.h"
#include "Platform/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Looks the label up once when views are collected, so that rebinding a row needs no search
// through its children.
class RowHolder : public Platform::RecyclingListViewsHolder {
public:
    Platform::Text* label = nullptr;

protected:
    void CollectViews() override { label = Root()->GetComponentInChildren<Platform::Text>(); }
};

class RowList : public Platform::RecyclingListAdapter<RowHolder> {
protected:
    std::unique_ptr<RowHolder> CreateViewsHolder(int itemIndex) override {
        auto holder = std::make_unique<RowHolder>();
        // Init comes before the holder is handed back, since it supplies the root under which the
        // label is found.
        holder->Init(*ItemTemplate(), *Content(), itemIndex);
        return holder;
    }
    void UpdateViewsHolder(RowHolder& holder) override {
        holder.label->SetText(std::to_string(holder.ItemIndex));
    }
};

// 10,000 rows of 100 units in a full-screen list (24 rows visible), moved
// one screen per frame; each frame runs the whole player loop.
void ScrollOneScreenPerFrame(benchmark::State& state) {
    Platform::PlayerLoop loop;
    Platform::SceneManager scenes{loop};
    Platform::Scene& scene = scenes.CreateScene("Bench");
    Platform::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Platform::RectTransform>();
    canvasObject.AddComponent<Platform::Canvas>();
    Platform::GameObject& view = canvasObject.CreateChild("List");
    view.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 2400});
    view.AddComponent<Platform::Image>();
    Platform::GameObject& itemTemplate = Platform::Instantiate(
        [](Platform::GameObject& item) {
            // The height of 100 is what the index check in the timed loop divides by; change both
            // together.
            item.AddComponent<Platform::RectTransform>().SetSizeDelta({1080, 100});
            item.AddComponent<Platform::Image>();
            Platform::GameObject& label = item.CreateChild("Label");
            label.AddComponent<Platform::RectTransform>().SetSizeDelta({1000, 80});
            label.AddComponent<Platform::Text>();
        },
        view);
    auto& list = view.AddComponent<RowList>();
    // The template is set before Init and the item count after it; the frame that follows lets the
    // list settle before timing.
    list.SetItemTemplate(&itemTemplate);
    list.SetMovementType(Platform::ScrollRect::MovementType::Clamped);
    list.Init();
    list.ResetItems(10'000);
    loop.RunFrame(1.0 / 60);

    const double screens = list.ContentSize() / 2400;
    int frame = 0;
    int worstExcess = 0;
    for (auto _ : state) {
        // Steps by whole screens and starts again near the end. With 1,000,000 units of content,
        // screens is about 416.7, so frame 1 gives 2400, frame 415 gives 996,000 and frame 416
        // returns to 0. Subtracting 1 leaves a full screen below the position, so clamping has
        // nothing to correct.
        const double position = std::floor(std::fmod(frame++, screens - 1)) * 2400;
        list.Content()->SetAnchoredPosition({0, static_cast<float>(position)});
        loop.RunFrame(1.0 / 60);
        worstExcess = std::max(worstExcess, list.HolderCount() - list.VisibleItemsCount());
        // At position 2400 the first visible row must be 24. The small addition keeps a quotient
        // just under a whole number from being floored to the row before.
        if (list.FirstVisibleHolder() == nullptr ||
            list.FirstVisibleHolder()->ItemIndex != static_cast<int>(std::floor(position / 100 + 1e-6))) {
            state.SkipWithError("the list did not follow the scroll");
            break;
        }
    }
    state.counters["visible"] = list.VisibleItemsCount();
    state.counters["holders_over_visible_max"] = worstExcess;
}
BENCHMARK(ScrollOneScreenPerFrame)->Unit(benchmark::kMillisecond);

} // namespace
