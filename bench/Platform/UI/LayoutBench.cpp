/*
 * Times forced layout rebuilds of a vertical list of text rows under three loads: nothing edited,
 * one row edited, and each row edited. TextList builds the scene and performs the first rebuild in
 * its constructor, so the timed loops start from a list already laid out. The benchmarks change
 * rows through the stored text pointers and then call Rebuild.
 */
#include "Platform/Async/PlayerLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A canvas with a vertical list of `count` text rows sized by a content
// fitter, as a chat or task list lays out.
struct TextList {
    // The body relies on canvasObject, which the member initialisers have already created by the
    // time it runs.
    explicit TextList(int count) {
        canvasObject.AddComponent<Platform::RectTransform>();
        canvasObject.AddComponent<Platform::Canvas>();
        content = &canvasObject.CreateChild("Content");
        auto& rect = content->AddComponent<Platform::RectTransform>();
        // Only the width is given; the height starts at 0 because the content fitter sets it from
        // the rows.
        rect.SetSizeDelta({1000, 0});
        auto& group = content->AddComponent<Platform::VerticalLayoutGroup>();
        // Rows keep their own height instead of being stretched to fill the list.
        group.SetChildForceExpandHeight(false);
        group.SetSpacing(8);
        group.SetPadding({16, 16, 16, 16});
        content->AddComponent<Platform::ContentSizeFitter>().SetVerticalFit(
            Platform::ContentSizeFitter::FitMode::PreferredSize);
        for (int index = 0; index < count; ++index) {
            Platform::GameObject& item = content->CreateChild("Item");
            item.AddComponent<Platform::RectTransform>();
            auto& text = item.AddComponent<Platform::Text>();
            text.SetFontSize(28);
            text.SetText("Message " + std::to_string(index) + ": the table opens at nine, see you there");
            texts.push_back(&text);
        }
        // Measures the rows once outside the timed loops, so the unchanged case does not pay for a
        // first layout.
        Rebuild();
    }

    void Rebuild() { Platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectOfContent()); }
    Platform::RectTransform* rectOfContent() const {
        // The cast is valid because the constructor gave content a RectTransform; without one it
        // would be undefined behaviour.
        return static_cast<Platform::RectTransform*>(&content->GetTransform());
    }

    // The order of these members matters: each of the first four is initialised from the one
    // before it, and they are destroyed in reverse.
    Platform::PlayerLoop loop;
    Platform::SceneManager scenes{loop};
    Platform::Scene& scene = scenes.CreateScene("Bench");
    Platform::GameObject& canvasObject = scene.CreateGameObject("Canvas");
    Platform::GameObject* content = nullptr;
    std::vector<Platform::Text*> texts;
};

// The usual frame: the list's layout is rebuilt with its texts unchanged
// (measurements cached).
void BM_RebuildVerticalListOf500Texts(benchmark::State& state) {
    TextList list(500);
    for (auto _ : state) {
        list.Rebuild();
    }
    benchmark::DoNotOptimize(list.rectOfContent()->GetRect().Height);
}
BENCHMARK(BM_RebuildVerticalListOf500Texts)->Unit(benchmark::kMicrosecond);

// One message edited per frame: one text is measured again.
void BM_RebuildVerticalListOf500TextsOneChanged(benchmark::State& state) {
    TextList list(500);
    int counter = 0;
    for (auto _ : state) {
        // The index wraps but the counter does not: pass 500 returns to row 0 and writes "Edited
        // 500" over "Edited 0", so the text always differs from the one it replaces.
        list.texts[static_cast<std::size_t>(counter % 500)]->SetText("Edited " + std::to_string(counter));
        ++counter;
        list.Rebuild();
    }
}
BENCHMARK(BM_RebuildVerticalListOf500TextsOneChanged)->Unit(benchmark::kMicrosecond);

// Every text changed (first layout of a fresh list): every text measured.
void BM_RebuildVerticalListOf500TextsAllChanged(benchmark::State& state) {
    TextList list(500);
    int counter = 0;
    for (auto _ : state) {
        for (Platform::Text* text : list.texts) {
            // The rows share one string within a round, and the counter makes it differ from the
            // round before. Building and setting the strings is part of the measured time.
            text->SetText("Round " + std::to_string(counter) + " of the evening tournament");
        }
        ++counter;
        list.Rebuild();
    }
}
BENCHMARK(BM_RebuildVerticalListOf500TextsAllChanged)->Unit(benchmark::kMicrosecond);

} // namespace
