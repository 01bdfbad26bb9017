/*
 * Renders the chat view twice, once with the manager online and once offline with the input
 * focused, and checks the colours of the resulting images. ShootChat fills the view and leaves the
 * drawing to the screenshot helper, and the layout constants give the places to look at. Sample
 * tests a single point of a flat area, while CountNear counts matching pixels in a box, which
 * suits text and icons whose exact pixels are not fixed. The positions hold only for the messages
 * and pictures that ShootChat sets up, so the two must change together.
 */
#include "Chat/Views/ChatView.h"
#include "Chat/Views/ChatViewBuilder.h"
#include "Chat/Views/MessageSenderView.h"
#include "Chat/Views/MessagesListHandler.h"
#include "Db/ChatParameters/Impl/ChatParameters.h"
#include "Platform/Async/Forget.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/Tween/TweenRunner.h"
#include "Platform/UI/Theme.h"
#include "Support/ScreenshotRun.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Companion::ChatView;
using Companion::ChatViewBuilder;
using Companion::MessageData;
using Platform::Color;
using Platform::Color32;
namespace Theme = Platform::Theme;

// One flat colour for each test picture, so a sampled point tells which picture was drawn there,
// however it was scaled.
constexpr Color PictureColor = Theme::Hex(0xC04060);
constexpr Color AvatarColor = Theme::Hex(0x40A0C0);

Color32 Expected(Color color) {
    return Color32::FromColor(color);
}

Color32 Over(Color top, Color bottom) {
    return Expected(top * top.a + bottom * (1 - top.a));
}

MessageData Message(int id, const char* sender, const char* text,
                    std::shared_ptr<Platform::Sprite> picture = nullptr) {
    MessageData message;
    message.ID = id;
    message.Sender = sender;
    message.Message = text;
    message.Image = std::move(picture);
    return message;
}

std::shared_ptr<Platform::Texture2D> Plain(int width, int height, Color color) {
    auto texture = Platform::Texture2D::Create(width, height);
    const std::vector<Color32> pixels(static_cast<std::size_t>(width * height), Expected(color));
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

// The rectangle covers the whole texture, so the sprite keeps its proportions; the height of 450
// expected for the 400 x 300 picture depends on that.
std::shared_ptr<Platform::Sprite> SpriteOf(const std::shared_ptr<Platform::Texture2D>& texture) {
    return Platform::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

// The chat view as its window shows it, filled by hand: the manager's card,
// a wrapped manager message, a user message and a picture from the manager.
// `online` false leaves the manager offline, with a long name and the
// picture loading; `focused` puts the input bar in its selected look with
// the quick messages hidden, as the keyboard does.
Platform::PixelImage ShootChat(const std::string& name, bool online, bool focused) {
    // Both live outside the setup function because the teardown it returns still reaches them by
    // reference after the setup has ended.
    std::optional<Platform::TweenRunner> tweens;
    std::optional<Companion::MessagesListHandler> handler;
    std::shared_ptr<Platform::Texture2D> picture = Plain(400, 300, PictureColor);
    std::shared_ptr<Platform::Texture2D> avatar = Plain(64, 64, AvatarColor);
    return Testing::ShootScreen(
        name, 1.0,
        [&](Platform::PlayerContext& context, Platform::GameObject& canvas) -> std::function<void()> {
            tweens.emplace(context.Loop);
            Platform::GameObject& root = Platform::Instantiate(ChatViewBuilder::Build, canvas);
            ChatView& view = *root.GetComponent<ChatView>();
            view.Construct(std::make_shared<Companion::ChatParameters>(), nullptr);
            handler.emplace(view.MessagesListView());
            handler->Initialize();
            // Started without being awaited, as the setup is no coroutine and has to return its
            // teardown.
            Platform::Forget(view.ShowAsync({}));
            // These texts decide the layout that the constants below describe: the first wraps to
            // two lines, the second stays on one, and the third is empty beside its picture.
            view.MessagesListView()->Data().AddRange({
                Message(1, "web", "Hello! I am Maria from support. How can I help you today?"),
                Message(2, "mobile", "My bonus has not arrived"),
                Message(3, "web", "", SpriteOf(picture)),
            });
            view.SetIsHeaderActive(true);
            view.SetManagerName(online
                                    ? "Maria Support"
                                    : "Maria Konstantinovna Alexandrova-Voskresenskaya of the support team");
            view.SetManagerStatus(online ? Companion::ENetworkStatus::Online
                                         : Companion::ENetworkStatus::Offline);
            view.SetIsThumbnailLoading(!online);
            // Without an image the loading look stays visible, and the offline test samples it
            // where the avatar would be.
            if (online) {
                view.SetManagerImage(SpriteOf(avatar));
            }
            if (focused) {
                root.GetComponentInChildren<Companion::MessageSenderView>()->SwitchColor(true);
                view.ChangeQuickMessagePanelVisibility(false);
            }
            return [&] {
                handler->Dispose();
                tweens.reset();
            };
        },
        COMPANION_ASSETS);
}

// Canvas units, top-left origin, as the screen's sketch measures them: the
// manager's card y 96-256 under the safe area, the list from 272, chips of
// 72 and the input bar 2048-2176, above the bottom padding of 224.
constexpr float CardTop = 96;
// Middle of the manager's round picture: 48 to the card's edge, 24 inside the card and 56 to the
// centre give 128. The y below is halfway down the card, between 96 and 256.
constexpr float AvatarX = 48 + 24 + 56;
constexpr float AvatarY = 176;
constexpr float SenderMiddle = 2112;
constexpr float ChipsTop = 1960;
constexpr float SendCentre = 984;
// A wrapped manager message of two lines (20 + 2 x 46 + 20), a user
// message of one, 16 between bubbles, then the picture under 20 padding.
constexpr float FirstBubbleTop = 280;
// The first bubble is 20 + 92 + 20 = 132 high, so its middle lies at 280 + 66 = 346.
constexpr float FirstBubbleMiddle = 346;
// The second bubble starts at 280 + 132 + 16 = 428 and is 86 high for its single line, which puts
// its middle at 428 + 43 = 471.
constexpr float UserBubbleMiddle = 471;
// The third bubble starts at 428 + 86 + 16 = 530, and 20 of padding brings the picture to 550. A
// change in an earlier text moves this and everything below it.
constexpr float PictureTop = 550;

// Takes the point in canvas units, not image pixels. Scaled pictures are given a wider tolerance
// than flat fills, 6 instead of 3.
void Sample(const Platform::PixelImage& shot, const char* what, float x, float y, const Color32& expected,
            int tolerance = 3) {
    SCOPED_TRACE(what);
    Testing::ExpectNear(Testing::CanvasPixel(shot, x, y), expected, tolerance);
}

TEST(ChatScreenTests, BubblesSitOnTheirSidesUnderTheManagerCardAboveChipsAndInputBar) {
    const Platform::PixelImage shot = ShootChat("ChatView", true, false);
    const Color32 background = Expected(Theme::Colors::Background);
    const Color32 surface = Expected(Theme::Colors::Surface);
    const Color32 white = Expected(Theme::Colors::Text);

    Sample(shot, "the card", 540, CardTop + 12, surface);
    Sample(shot, "above the card", 540, CardTop - 12, background);
    Sample(shot, "the manager's picture", AvatarX, AvatarY, Expected(AvatarColor), 6);
    // A point 52 left and 52 up is about 74 from the centre: inside the picture's square but
    // outside its circle of radius 56, so the card's colour there proves the rounding.
    Sample(shot, "a round picture", AvatarX - 52, AvatarY - 52, surface, 6);
    EXPECT_GT(Testing::CountNear(shot, 208, CardTop + 30, 400, 56, white, 40), 20) << "the name";
    EXPECT_GT(Testing::CountNear(shot, 208, CardTop + 86, 400, 40, Expected(Theme::Colors::Good), 40), 5)
        << "the status in green";

    Sample(shot, "the manager's bubble on the left", 64, FirstBubbleMiddle, surface);
    // At its widest the bubble spans x 48 to 808, so 800 must still be inside it and 824 already
    // outside.
    Sample(shot, "wrapped at its widest", 48 + 760 - 8, FirstBubbleMiddle, surface);
    Sample(shot, "no wider than 760", 48 + 760 + 16, FirstBubbleMiddle, background);
    EXPECT_GT(Testing::CountNear(shot, 80, FirstBubbleTop + 20, 600, 92, white, 40), 40) << "its text";
    const Color32 userBubble =
        Over(Theme::WithAlpha(Theme::Colors::Accent, 0.24F), Theme::Colors::Background);
    Sample(shot, "the user's bubble on the right", 1032 - 12, UserBubbleMiddle, userBubble, 4);
    Sample(shot, "nothing on the left of it", 64, UserBubbleMiddle, background);
    EXPECT_GT(Testing::CountNear(shot, 600, UserBubbleMiddle - 23, 400, 46, white, 40), 20) << "its text";

    // 400 x 300 fitted into 600 x 600: 600 x 450, the bubble hugging it.
    const float pictureMiddle = PictureTop + 225;
    Sample(shot, "the picture", 380, pictureMiddle, Expected(PictureColor), 6);
    // The picture spans x 80 to 680: 670 is still picture, and 696 falls into the bubble's padding
    // beside it.
    Sample(shot, "the picture's right part", 80 + 590, pictureMiddle, Expected(PictureColor), 6);
    Sample(shot, "the bubble right of the picture", 80 + 616, pictureMiddle, surface);
    // The picture ends at 550 + 450 = 1000, so 990 is still picture and 1012 lies in the 20 of
    // padding below.
    Sample(shot, "the picture's foot", 380, PictureTop + 440, Expected(PictureColor), 6);
    Sample(shot, "the bubble under the picture", 380, PictureTop + 462, surface);

    // The chips span y 1960 to 2032: 1966 and 2026 are inside, 1952 and 2040 just outside.
    Sample(shot, "a chip's top", 110, ChipsTop + 6, surface);
    Sample(shot, "a chip's foot", 110, ChipsTop + 66, surface);
    Sample(shot, "above the chips", 110, ChipsTop - 8, background);
    Sample(shot, "under the chips", 110, ChipsTop + 80, background);
    EXPECT_GT(Testing::CountNear(shot, 48, ChipsTop + 18, 984, 36,
                                 Over(Theme::Colors::TextSecondary, Theme::Colors::Surface), 30),
              30)
        << "the chips' texts in 64 % white";

    Sample(shot, "the field", 600, SenderMiddle - 40, surface);
    EXPECT_GT(Testing::CountNear(shot, 80, SenderMiddle - 23, 240, 46,
                                 Over(Theme::Colors::TextDisabled, Theme::Colors::Surface), 30),
              10)
        << "the placeholder";
    const Color32 accent = Expected(Theme::Colors::Accent);
    Sample(shot, "the send button", SendCentre, SenderMiddle - 40, accent, 4);
    Sample(shot, "the send button's left", SendCentre - 40, SenderMiddle, accent, 4);
    // The corner is about 65 from the centre, so a square button would cover it and a round one
    // leaves the background showing.
    Sample(shot, "a round send button", SendCentre - 46, SenderMiddle - 46, background, 8);
    EXPECT_GT(Testing::CountNear(shot, SendCentre - 24, SenderMiddle - 24, 48, 48,
                                 Expected(Theme::Colors::TextOnAccent), 40),
              30)
        << "the send icon";
    // Below the input bar's end at 2176, within the bottom padding.
    Sample(shot, "nothing drawn where the dock lies", 540, 2200, background);
}

TEST(ChatScreenTests, OfflineManagerLoadingPictureAndFocusedInput) {
    const Platform::PixelImage shot = ShootChat("ChatViewFocused", false, true);
    Sample(shot, "the picture's place while loading", AvatarX, AvatarY,
           Expected(Theme::Colors::RaisedSurface), 4);
    EXPECT_GT(
        Testing::CountNear(shot, AvatarX - 28, AvatarY - 28, 56, 56, Expected(Theme::Colors::Accent), 40), 10)
        << "the ring turning in it";
    EXPECT_GT(Testing::CountNear(shot, 208, CardTop + 86, 400, 40, Expected(Theme::Colors::Offline), 30), 5)
        << "the status in grey";
    // Grey pixels alone would not rule out green ones beside them, so the online colour must be
    // missing from the same box.
    EXPECT_EQ(Testing::CountNear(shot, 208, CardTop + 86, 400, 40, Expected(Theme::Colors::Good), 40), 0);
    EXPECT_GT(Testing::CountNear(shot, 208, CardTop + 30, 760, 56, Expected(Theme::Colors::Text), 40), 40)
        << "a long name";
    // The box runs from x 1000 to 1080, across the card's right edge and over its full height; a
    // name that ran on would leave light pixels in it.
    EXPECT_EQ(Testing::CountNear(shot, 1032 - 32, CardTop, 80, 160, Expected(Theme::Colors::Text), 60), 0)
        << "cut short inside the card";
    Sample(shot, "no chips while the keyboard is up", 110, ChipsTop + 36,
           Expected(Theme::Colors::Background));
    Sample(shot, "the field raised", 600, SenderMiddle - 40, Expected(Theme::Colors::RaisedSurface));
    // The focused field is raised, so the placeholder's colour is worked out over that surface and
    // not over the plain one.
    EXPECT_EQ(Testing::CountNear(shot, 80, SenderMiddle - 23, 240, 46,
                                 Over(Theme::Colors::TextDisabled, Theme::Colors::RaisedSurface), 12),
              0)
        << "no placeholder";
}

} // namespace
