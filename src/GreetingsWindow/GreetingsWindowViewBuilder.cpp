/*
 * Registers a factory that builds the first screen's object tree and hands its live pieces to the
 * view as Parts. The first opening loads the pictures, decoding on the pool and making textures on
 * the calling thread; later openings reuse them. Environments() sets the page order, which the
 * cards, dots and backgrounds all share by index. The view reaches the pager and the arrow through
 * lambdas that look them up at each call, so either may be gone by then.
 */
#include "GreetingsWindow/GreetingsWindowViewBuilder.h"

#include "Common/Extensions/MotionExtension.h"
#include "GreetingsWindow/EnvironmentCounterCircles.h"
#include "GreetingsWindow/EnvironmentScroll.h"
#include "GreetingsWindow/GreetingsWindowView.h"
#include "OnboardingViews/ViewKit.h"
#include "Platform/Async/ThreadPool.h"
#include "Platform/Graphics/Texture2D.h"
#include "Platform/Player/PngFile.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/ScrollRect.h"
#include "UI/GeneralElements/ArrowView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>
#include <memory>

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ViewKit;

constexpr float PagerTop = 320;
constexpr float PageWidth = 864;
constexpr float PageHeight = 1200;

// A right-pointing chevron, drawn once: the hint arrow's picture.
std::shared_ptr<Platform::Texture2D> MakeChevron() {
    constexpr int Size = 48;
    auto texture = Platform::Texture2D::Create(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Two strokes meeting at the middle of the right edge.
            const float fx = static_cast<float>(x) + 0.5F;
            const float fy = static_cast<float>(y) + 0.5F - Size / 2.0F;
            // The distance is measured along the row from a stroke centred at 34 - 0.75 * |fy|.
            // Next to the middle, |fy| = 0.5 puts the centre at 33.625 and fills x 30 to 37; in
            // the outermost rows, |fy| = 17.5 puts it at 20.875 and fills x 17 to 24.
            const float distance = std::abs(fx - (34.0F - std::abs(fy) * 0.75F));
            const bool inside = std::abs(fy) < 18.0F && distance < 4.0F;
            // Pixels outside the strokes are white too, only with no alpha, so smoothing at the
            // edge mixes opacity and not a darker colour.
            texture->SetPixel(
                x, y, inside ? Platform::Color32{255, 255, 255, 255} : Platform::Color32{255, 255, 255, 0});
        }
    }
    texture->Apply(false, true);
    return texture;
}

// A picture's rows turned over, as a texture holds them. Any thread.
Platform::PixelImage BottomRowFirst(Platform::PixelImage image) {
    const auto width = static_cast<std::ptrdiff_t>(image.Width);
    // Swaps rows in place from both ends: four rows swap 0 with 3 and 1 with 2, and with an odd
    // count the middle row stays where it is.
    for (std::ptrdiff_t top = 0, bottom = image.Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.Pixels.begin() + top * width, image.Pixels.begin() + (top + 1) * width,
                         image.Pixels.begin() + bottom * width);
    }
    return image;
}

// The backgrounds stay with the catalogue for the whole run.
struct Backgrounds {
    // Holds the chevron first and then only the pictures that loaded, so its positions do not
    // match the pages; Sprites is the list to index by page.
    std::vector<std::shared_ptr<Platform::Texture2D>> Textures;
    std::vector<std::shared_ptr<Platform::Sprite>> Sprites;
    std::shared_ptr<Platform::Sprite> Arrow;
    bool Loaded = false;

    void Load(const std::filesystem::path& folder) {
        if (Loaded) {
            return;
        }
        // Set before the work, so loading is tried once: a picture that failed stays missing for
        // later openings too.
        Loaded = true;
        auto chevron = MakeChevron();
        Arrow = Platform::Sprite::Create(chevron, Platform::Rect{0, 0, 48, 48});
        Textures.push_back(std::move(chevron));
        // Decoded side by side on the pool: one after another, the three
        // pictures held the first greetings frame back by some 25 ms.
        std::vector<std::future<Platform::PixelImage>> reads;
        for (const auto& environment : GreetingsWindowViewBuilder::Environments()) {
            // A promise can only be moved; sharing it lets the queued lambda be copied and keeps
            // the promise alive until the job has set it.
            auto read = std::make_shared<std::promise<Platform::PixelImage>>();
            reads.push_back(read->get_future());
            Platform::ThreadPool::Shared().Enqueue([read, file = folder / environment.File] {
                try {
                    read->set_value(BottomRowFirst(Platform::PngFile::Read(file)));
                } catch (...) {
                    // The error travels through the future and is thrown again by read.get()
                    // below, on the thread that waits.
                    read->set_exception(std::current_exception());
                }
            });
        }
        // Waits for the pictures in page order, whatever order they finish in. Only the reading
        // and the row flip ran on the pool; the textures and sprites are made here.
        for (auto& read : reads) {
            std::shared_ptr<Platform::Sprite> sprite;
            try {
                const Platform::PixelImage image = read.get();
                auto texture = Platform::Texture2D::Create(image.Width, image.Height);
                texture->SetPixels(image.Pixels);
                texture->Apply(false, true);
                sprite =
                    Platform::Sprite::Create(texture, Platform::Rect{0, 0, static_cast<float>(image.Width),
                                                                     static_cast<float>(image.Height)});
                Textures.push_back(std::move(texture));
            } catch (const std::exception&) {
                // A missing picture leaves the plain background.
            }
            // Added even when null, so that a page keeps its index: if the second picture fails,
            // the third is still at index 2.
            Sprites.push_back(std::move(sprite));
        }
    }
};

} // namespace

const std::vector<GreetingsWindowViewBuilder::Environment>& GreetingsWindowViewBuilder::Environments() {
    // An entry added here brings its page, its dot and its picture load with it, since each of
    // those loops runs over this list.
    static const std::vector<Environment> environments{
        {"Golden lounge", "greetings/golden-lounge.png"},
        {"Night terrace", "greetings/night-terrace.png"},
        {"Velvet hall", "greetings/velvet-hall.png"},
    };
    return environments;
}

void GreetingsWindowViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    // Owned by the registered lambda, so every opening shares one set of pictures. Nothing is read
    // from disk until the first view is built.
    auto backgrounds = std::make_shared<Backgrounds>();
    catalogue.RegisterView<GreetingsWindowView>(
        [backgrounds, folder = catalogue.AssetsFolder()](Platform::GameObject& root) {
            backgrounds->Load(folder);
            Build(root, backgrounds->Sprites, backgrounds->Arrow);
        });
}

void GreetingsWindowViewBuilder::Build(Platform::GameObject& root,
                                       const std::vector<std::shared_ptr<Platform::Sprite>>& backgrounds,
                                       const std::shared_ptr<Platform::Sprite>& arrowSprite) {
    root.SetName("GreetingsWindowView");
    ViewKit::StretchRoot(root);
    Fill(root, Colors::Background);
    // Sits on the root, so the window's fade takes in the whole screen and not just one element.
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();

    GreetingsWindowView::Parts parts;
    // White is the neutral tint: the environment pictures keep their own colours.
    parts.BackgroundImage = &Fill(Stretched(root, "BackgroundImage"), Platform::Color{1, 1, 1, 1});
    parts.EnvironmentMaterials = backgrounds;
    if (backgrounds.empty() || backgrounds.front() == nullptr) {
        parts.BackgroundImage->SetColor(Colors::Background);
    }

    Platform::GameObject& title = Placed(root, "Title", Space::Margin, 144, 1080 - 2 * Space::Margin, 96);
    Label(title, "Welcome", Type::Display, Colors::Text, Platform::TextAnchor::MiddleLeft);

    // One page per environment, a screen wide, its card in the middle; the
    // pager snaps a page to its left edge.
    const std::vector<Environment>& environments = Environments();
    Platform::GameObject& pager = Placed(root, "EnvironmentScroll", 0, PagerTop, 1080, PageHeight);
    // Invisible, but it covers the whole pager, so a drag can also begin in the gaps beside the
    // cards.
    Fill(pager, Platform::Color{0, 0, 0, 0});
    Platform::GameObject& content = pager.CreateChild("Content");
    auto& contentRect = content.AddComponent<Platform::RectTransform>();
    contentRect.SetAnchorMin({0, 0});
    contentRect.SetAnchorMax({0, 1});
    contentRect.SetPivot({0, 0.5F});
    // Three environments make the content 3 * 1080 = 3240 wide. It is anchored and pivoted at the
    // left edge, so position 0 shows page 0 and page 2 is in view at -2160; the vertical anchors
    // with a height delta of 0 keep it as tall as the pager.
    contentRect.SetSizeDelta({1080 * static_cast<float>(environments.size()), 0});
    contentRect.SetAnchoredPosition({0, 0});
    for (std::size_t index = 0; index < environments.size(); ++index) {
        Platform::GameObject& page =
            Placed(content, "Page", 1080 * static_cast<float>(index), 0, 1080, PageHeight);
        // The card leaves (1080 - 864) / 2 = 108 free on either side.
        Platform::GameObject& card = Placed(page, "Card", (1080 - PageWidth) / 2, 0, PageWidth, PageHeight);
        Rounded(card, WithAlpha(Colors::Surface, 0.55F), Radius::Card);
        Rounded(Stretched(card, "Outline"), Colors::Hairline, Radius::Card, 2).SetRaycastTarget(false);
        // The name starts at 1200 - 128 = 1072 and is 96 high, so it ends at 1168, 32 short of the
        // card's edge.
        Label(Placed(card, "Name", Space::Step4, PageHeight - 128, PageWidth - 64, 96),
              environments[index].Name, Type::Heading, Colors::Text, Platform::TextAnchor::MiddleLeft);
    }
    auto& scroll = pager.AddComponent<Platform::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetVertical(false);
    // With inertia off, the content does not glide on after a release, which leaves settling on a
    // page to the snap; Clamped below stops it from being pulled past the first or last page.
    scroll.SetInertia(false);
    scroll.SetMovementType(Platform::ScrollRect::MovementType::Clamped);
    auto& environmentScroll = pager.AddComponent<EnvironmentScroll>();
    environmentScroll.SetScrollView(&scroll);
    // The lambda is stored in the view and may be called after the pager is destroyed, so it holds
    // a Ref and checks it. The empty observable it then returns makes the view fall back to page
    // 0.
    Platform::Ref<EnvironmentScroll> pagerRef(&environmentScroll);
    parts.SnappedItemIndex = [pagerRef]() -> Platform::Observable<int> {
        if (EnvironmentScroll* current = pagerRef.Get()) {
            return current->SnappedItemIndex();
        }
        return Platform::Observable<int>();
    };

    Platform::GameObject& arrow = Centred(root, "ArrowView", 984, 900, 48, 48);
    auto& arrowImage = Fill(arrow, Colors::Accent);
    arrowImage.SetSprite(arrowSprite);
    arrowImage.SetRaycastTarget(false);
    auto& arrowView = arrow.AddComponent<ArrowView>();
    arrowView.SetArrowImage(&arrowImage);
    arrowView.SetArrowOpacity({0.4F, 1.0F});
    arrowView.SetArrowOffset(Space::Step2);
    arrowView.SetArrowDelay(0.8F);
    arrowView.SetArrowParameters(MotionParameters{0.5F, Platform::Ease::InOutQuad});
    Platform::Ref<ArrowView> arrowRef(&arrowView);
    // Checks its Ref in the same way; with the arrow gone, the caller gets a task that is already
    // finished and needs no special case.
    parts.AnimateArrow = [arrowRef](Platform::CancellationToken token) {
        ArrowView* current = arrowRef.Get();
        return current != nullptr ? current->AnimateArrow(std::move(token))
                                  : Platform::Task<>::CompletedTask();
    };

    // The pager ends at 320 + 1200 = 1520. The row runs from 1576 to 1592, so the dots are centred
    // 64 below it.
    Platform::GameObject& dots = Placed(root, "EnvironmentCounterCircles", 0, 1584 - 8, 1080, 16);
    auto& row = dots.AddComponent<Platform::HorizontalLayoutGroup>();
    row.SetSpacing(Space::Step2);
    row.SetChildAlignment(Platform::TextAnchor::MiddleCenter);
    // The row takes each dot's size from its LayoutElement; with forced expansion off, the dots
    // stay together in the middle instead of spreading over the full 1080.
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    std::vector<Platform::Ref<Circle>> circles;
    for (std::size_t index = 0; index < environments.size(); ++index) {
        Platform::GameObject& dot = dots.CreateChild("Circle");
        dot.AddComponent<Platform::RectTransform>();
        // The first dot is lit from the start because the pager opens on page 0. The two colours
        // are the ones given to Circle below, so they must be changed together.
        auto& image = Rounded(dot, index == 0 ? Colors::Accent : Colors::TextDisabled, Radius::Pill);
        auto& layout = dot.AddComponent<Platform::LayoutElement>();
        layout.SetPreferredWidth(Size::PageDot);
        layout.SetPreferredHeight(Size::PageDot);
        auto& circle = dot.AddComponent<Circle>();
        circle.SetCircleImage(&image);
        circle.SetSelfLayout(&layout);
        circle.SetTargetColor(Colors::Accent);
        circle.SetInitialColor(Colors::TextDisabled);
        circles.emplace_back(&circle);
    }
    auto& counter = dots.AddComponent<EnvironmentCounterCircles>();
    // The dots follow the same EnvironmentScroll as the background, and the circles are listed in
    // page order, so a page index picks its own dot.
    counter.SetSnapScroll(&environmentScroll);
    counter.SetCounterCircles(std::move(circles));

    parts.ScanButton =
        &PrimaryButton(root, "ScanButton", "Scan QR code", Space::Margin, 2040, 1080 - 2 * Space::Margin);
    parts.OpenPolicyButton = &TextButton(root, "OpenPolicyButton", "Privacy policy", 2184);

    // Added last, because Setup takes pointers to components that must already exist. The parts
    // are moved away here, so fill them in above this line.
    auto& view = root.AddComponent<GreetingsWindowView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(std::move(parts));
}

} // namespace Companion
