#include "GreetingsWindow/GreetingsWindowViewBuilder.h"

#include "Common/Extensions/MotionExtension.h"
#include "GreetingsWindow/GreetingsWindowView.h"
#include "OnboardingViews/ViewKit.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/PngFile.h"

#include <exception>

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ViewKit;

constexpr float PagerTop = 320;
constexpr float PageWidth = 864;
constexpr float PageHeight = 1200;

// The backgrounds stay with the catalogue for the whole run.
struct Backgrounds {
    std::vector<std::shared_ptr<Platform::Texture2D>> Textures;
    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;
    bool Loaded = false;

    void Load(const std::filesystem::path& folder) {
        if (Loaded) {
            return;
        }
        Loaded = true;
        for (const auto& environment : GreetingsWindowViewBuilder::Environments()) {
            std::shared_ptr<Platform::Sprite> sprite;
            try {
                const Platform::PixelImage image = Platform::PngFile::Read(folder / environment.File);
                auto texture = Platform::Texture2D::Create(image.Width, image.Height);
                std::vector<Platform::Color32> rows(image.Pixels.size());
                for (int y = 0; y < image.Height; ++y) {
                    for (int x = 0; x < image.Width; ++x) {
                        rows[static_cast<std::size_t>(y * image.Width + x)] = image.At(x, image.Height - 1 - y);
                    }
                }
                texture->SetPixels(rows);
                texture->Apply(false, true);
                sprite = Platform::Sprite::Create(
                    texture, Platform::Rect{0, 0, static_cast<float>(image.Width), static_cast<float>(image.Height)});
                Textures.push_back(std::move(texture));
            } catch (const std::exception&) {
                // A missing picture leaves the plain background.
            }
            Sprites.push_back(std::move(sprite));
        }
    }
};

// Slides the arrow a little towards the next page and back, until cancelled.
Platform::Task<> AnimateArrow(Platform::RectTransform* arrow, Platform::CancellationToken token) {
    const glm::vec3 rest = arrow->LocalPosition();
    const MotionParameters motion{0.6F, Platform::Ease::InOutQuad};
    while (true) {
        Platform::Task<> out = MotionExtension::CreateLocalPositionAnimation(
            *arrow, rest, rest + glm::vec3(16, 0, 0), motion, Platform::CancelBehaviour::Cancel, token);
        co_await out;
        Platform::Task<> back = MotionExtension::CreateLocalPositionAnimation(
            *arrow, rest + glm::vec3(16, 0, 0), rest, motion, Platform::CancelBehaviour::Cancel, token);
        co_await back;
    }
}

} // namespace

const std::vector<GreetingsWindowViewBuilder::Environment>& GreetingsWindowViewBuilder::Environments() {
    static const std::vector<Environment> environments{
        {"Golden lounge", "greetings/golden-lounge.png"},
        {"Night terrace", "greetings/night-terrace.png"},
        {"Velvet hall", "greetings/velvet-hall.png"},
    };
    return environments;
}

void GreetingsWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    auto backgrounds = std::make_shared<Backgrounds>();
    catalogue.RegisterView<GreetingsWindowView>(
        [backgrounds, folder = catalogue.AssetsFolder()](Platform::GameObject& root) {
            backgrounds->Load(folder);
            Build(root, backgrounds->Sprites);
        });
}

void GreetingsWindowViewBuilder::Build(Platform::GameObject& root,
                                       const std::vector<std::shared_ptr<Platform::Sprite>>& backgrounds) {
    root.SetName("GreetingsWindowView");
    auto& rootRect = root.AddComponent<Platform::RectTransform>();
    rootRect.SetAnchorMin({0, 0});
    rootRect.SetAnchorMax({1, 1});
    rootRect.SetSizeDelta({0, 0});
    Fill(root, Colors::Background);
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    GreetingsWindowView::Parts parts;
    parts.BackgroundImage = &Fill(Stretched(root, "BackgroundImage"), Platform::Color{1, 1, 1, 1});
    parts.EnvironmentMaterials = backgrounds;
    if (backgrounds.empty() || backgrounds.front() == nullptr) {
        parts.BackgroundImage->SetColor(Colors::Background);
    }

    Platform::GameObject& title = Placed(root, "Title", Space::Margin, 144, 1080 - 2 * Space::Margin, 96);
    Label(title, "Welcome", Type::Display, Colors::Text, Platform::TextAnchor::MiddleLeft);

    // One card per environment; the first is in view.
    Platform::GameObject& pager = Placed(root, "EnvironmentScroll", 0, PagerTop, 1080, PageHeight);
    float left = (1080 - PageWidth) / 2;
    for (const Environment& environment : Environments()) {
        Platform::GameObject& page = Placed(pager, "Page", left, 0, PageWidth, PageHeight);
        Rounded(page, WithAlpha(Colors::Surface, 0.55F), Radius::Card);
        Rounded(Stretched(page, "Outline"), Colors::Hairline, Radius::Card, 2).SetRaycastTarget(false);
        Platform::GameObject& name = Placed(page, "Name", Space::Step4, PageHeight - 128, PageWidth - 64, 96);
        Label(name, environment.Name, Type::Heading, Colors::Text, Platform::TextAnchor::MiddleLeft);
        left += PageWidth + Space::CardGap;
    }

    Platform::GameObject& arrow = Centred(root, "ArrowView", 984, 900, 64, 64);
    Icon(arrow, 0xE5E1, Size::BarIcon, Colors::Accent);
    Platform::RectTransform* arrowRect = arrow.GetComponent<Platform::RectTransform>();
    parts.AnimateArrow = [arrowRect](Platform::CancellationToken token) { return AnimateArrow(arrowRect, token); };

    Platform::GameObject& dots = Placed(root, "EnvironmentCounterCircles", 0, 1584 - 8, 1080, 16);
    const float dotsWidth = static_cast<float>(Environments().size()) * Size::PageDot +
                            static_cast<float>(Environments().size() - 1) * Space::Step2;
    float dotLeft = (1080 - dotsWidth) / 2;
    for (std::size_t index = 0; index < Environments().size(); ++index) {
        Rounded(Placed(dots, "Dot", dotLeft, 0, Size::PageDot, Size::PageDot),
             index == 0 ? Colors::Accent : Colors::TextDisabled, Radius::Pill);
        dotLeft += Size::PageDot + Space::Step2;
    }

    parts.ScanButton = &PrimaryButton(root, "ScanButton", "Scan QR code", Space::Margin, 2040,
                                      1080 - 2 * Space::Margin);
    parts.OpenPolicyButton = &TextButton(root, "OpenPolicyButton", "Privacy policy", 2184);

    auto& view = root.AddComponent<GreetingsWindowView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(std::move(parts));
}

} // namespace Companion
