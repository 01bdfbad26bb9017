/*
 * A component that swaps an image's sprite over time is stepped frame by frame, and the tests
 * compare which sprite of the list is shown. Add builds a configured switcher and starts it by
 * activating its object, Shown turns the current sprite into an index, and Record collects one
 * index per frame. The list and the image belong to the fixture, so Shown refers to the switcher
 * added last.
 */
#include "Platform/Async/Forget.h"
#include "Platform/Device/Random.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UiFixture.h"
#include "UI/Components/SpriteSwitcher.h"

#include <gtest/gtest.h>
#include <vector>

namespace Companion {
namespace {

using Platform::Sprite;

class SpriteSwitcherTest : public Testing::UiFixture {
protected:
    SpriteSwitcherTest() {
        for (int index = 0; index < 3; ++index) {
            // The three sprites cover the same area of one texture and differ only as objects,
            // which is enough because Shown compares pointers.
            _sprites.push_back(Sprite::Create(_texture, Platform::Rect{0, 0, 4, 4}));
        }
    }

    // Adds a switcher set by `configure` to a new object with an image.
    SpriteSwitcher& Add(const std::function<void(SpriteSwitcher&)>& configure) {
        Platform::GameObject& object = AddRect(_canvasObject, "Switcher", {10, 10});
        // Kept inactive until everything is set: the switcher begins when it is enabled, and would
        // otherwise start without its image, sprites and delays.
        object.SetActive(false);
        _image = &object.AddComponent<Platform::Image>();
        auto& switcher = object.AddComponent<SpriteSwitcher>();
        switcher.SetImage(_image);
        switcher.SetSprites(_sprites);
        // Runs after the shared setup, so a test can override any of it.
        configure(switcher);
        object.SetActive(true);
        return switcher;
    }

    // The index of the image's sprite in the list, -1 for none.
    int Shown() const {
        for (std::size_t index = 0; index < _sprites.size(); ++index) {
            if (_image->GetSprite() == _sprites[index]) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }

    // The sprite shown after each of `frames` frames.
    std::vector<int> Record(int frames) {
        std::vector<int> shown;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            shown.push_back(Shown());
        }
        return shown;
    }

    std::shared_ptr<Platform::Texture2D> _texture = Platform::Texture2D::Create(4, 4);
    std::vector<std::shared_ptr<Sprite>> _sprites;
    Platform::Image* _image = nullptr;
};

TEST_F(SpriteSwitcherTest, ListOrderShowsEachSpriteForTheFrameDelayAndStartsOverOnEachEnabling) {
    SpriteSwitcher& switcher = Add([](SpriteSwitcher& configured) {
        configured.SetRandomSprite(false);
        configured.SetRandomDelay(false);
        configured.SetFrameDelay(0.5F);
    });
    EXPECT_EQ(Shown(), 0) << "the first sprite at once";
    // Pairs of frame number and new index in one flat list.
    std::vector<int> changes;
    for (int frame = 1; frame <= 120; ++frame) {
        const int before = Shown();
        Step();
        if (Shown() != before) {
            changes.push_back(frame);
            changes.push_back(Shown());
        }
    }
    // 0.5 s is 30 frames, so the sprite changes at every 30th frame; at 90 the list wraps from 2
    // to 0.
    EXPECT_EQ(changes, (std::vector<int>{30, 1, 60, 2, 90, 0, 120, 1}));

    switcher.SetEnabled(false);
    // 60 frames are twice the delay, so a loop still running would have changed the sprite.
    EXPECT_EQ(Record(60), std::vector<int>(60, 1)) << "stopped while disabled";
    switcher.SetEnabled(true);
    // No step in between: enabling shows the first sprite at once instead of going on from sprite
    // 1.
    EXPECT_EQ(Shown(), 0);
}

TEST_F(SpriteSwitcherTest, ZeroDelayStillWaitsOneFramePerSprite) {
    Add([](SpriteSwitcher& configured) {
        configured.SetRandomSprite(false);
        configured.SetRandomDelay(false);
        configured.SetFrameDelay(0);
    });
    // Sprite 0 was already shown on activation, so the first recorded frame has sprite 1.
    EXPECT_EQ(Record(4), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(SpriteSwitcherTest, NegativeDelayWaitsLikeAZeroDelay) {
    Add([](SpriteSwitcher& configured) {
        configured.SetRandomSprite(false);
        configured.SetRandomDelay(false);
        configured.SetFrameDelay(-3);
    });
    EXPECT_EQ(Record(2), (std::vector<int>{1, 2}));
}

TEST_F(SpriteSwitcherTest, RandomSpritesAndDelaysStayInsideTheirRanges) {
    // A fixed seed makes the picks and delays the same on every run.
    Platform::Random::InitState(7);
    // The larger bound is given first, and the delays must still lie between 0.1 s and 0.2 s.
    // Random sprites and delays are left at their defaults.
    Add([](SpriteSwitcher& configured) { configured.SetDelayRange({0.2F, 0.1F}); });
    int changes = 0;
    int framesSinceChange = 0;
    // Frames counted per sprite, to show at the end that each was picked at least once.
    std::vector<int> seen(3, 0);
    for (int frame = 0; frame < 600; ++frame) {
        const int before = Shown();
        Step();
        ++framesSinceChange;
        ASSERT_GE(Shown(), 0);
        ++seen[static_cast<std::size_t>(Shown())];
        if (Shown() != before) {
            // At least one delay of 0.1 s (a random pick may repeat the
            // sprite, so a visible change can span several delays).
            EXPECT_GE(framesSinceChange, 6);
            framesSinceChange = 0;
            ++changes;
        }
    }
    // Delays of at most 0.2 s: 50 picks in 10 s, two thirds of them visible.
    EXPECT_GT(changes, 25);
    for (const int count : seen) {
        EXPECT_GT(count, 0);
    }
}

TEST_F(SpriteSwitcherTest, WithoutSpritesItDoesNothingAndReportsNothing) {
    int reported = 0;
    // An exception escaping the switcher's loop has no caller to reach and would end up here,
    // where it is counted.
    Platform::SetUnobservedExceptionHandler([&reported](std::exception_ptr) { ++reported; });
    _sprites.clear();
    Add([](SpriteSwitcher& configured) { configured.SetRandomSprite(false); });
    EXPECT_EQ(Record(90), std::vector<int>(90, -1));
    // With an empty list Shown can only return -1, so the image itself is checked too.
    EXPECT_EQ(_image->GetSprite(), nullptr);
    EXPECT_EQ(reported, 0);
    // The handler refers to the local counter and must not outlive it.
    Platform::SetUnobservedExceptionHandler({});
}

TEST_F(SpriteSwitcherTest, DestroyingTheObjectEndsTheLoop) {
    SpriteSwitcher& switcher = Add([](SpriteSwitcher& configured) {
        configured.SetRandomSprite(false);
        configured.SetRandomDelay(false);
        // With no delay the loop wakes every frame, so one that survived the destruction would run
        // in the very next step.
        configured.SetFrameDelay(0);
    });
    Step(2);
    Platform::Destroy(switcher.GetGameObject());
    Step(5); // a loop still running would touch the freed image
}

} // namespace
} // namespace Companion
