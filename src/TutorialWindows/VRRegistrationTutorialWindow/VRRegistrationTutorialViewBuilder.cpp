/*
 * Builds the activation window's object tree in code and registers it as a view asset. Register
 * supplies a callback that loads the headset picture when needed and passes it to Build. Build
 * creates the glow, rings, picture, texts and buttons, collecting pointers to them in a Parts
 * value that the view receives at the end. The starting alphas and active flags must agree with
 * the groups the view takes as shown when it awakes.
 */
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialViewBuilder.h"

#include "Images/ImageDecoder.h"
#include "Images/ImageInfoExtensions.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LinearGradient.h"
#include "TutorialWindows/VRRegistrationTutorialWindow/VRRegistrationTutorialView.h"
#include "UI/ScreenLayout/ScreenLayout.h"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace Companion {

namespace {

using namespace Platform::Theme;
using namespace ScreenLayout;

// The rings span 360 to 920 at full size. Scaled to 1.1 about their centre they reach 640 + 308 =
// 948, which still clears the text at 1000; keep that gap when changing any of these.
constexpr float EmblemCentre = 640;
constexpr float RingSize = 560;
constexpr float TextTop = 1000;
constexpr float TextWidth = 1080 - 2 * Space::Margin;

struct StateText {
    const char* Title;
    const char* Body;
};

// The state texts are all placed in the same rectangle and overlap, so just one of them should
// have a visible alpha outside a cross-fade.
Platform::CanvasGroup& TextGroup(Platform::GameObject& root, const char* name, const StateText& text,
                                 float alpha) {
    Platform::GameObject& group = Place(root, name, Space::Margin, TextTop, TextWidth, 300);
    auto& canvasGroup = group.AddComponent<Platform::CanvasGroup>();
    canvasGroup.SetAlpha(alpha);
    Label(Place(group, "Title", 0, 0, TextWidth, Type::Title.LineHeight), text.Title, Type::Title,
          Colors::Text, Platform::TextAnchor::UpperCenter);
    Label(
        Place(group, "Body", 0, Type::Title.LineHeight + Space::Step3, TextWidth, 4 * Type::Body.LineHeight),
        text.Body, Type::Body, Colors::TextSecondary, Platform::TextAnchor::UpperCenter);
    return canvasGroup;
}

// A slot of the button row: its group, shown or hidden as a whole.
Platform::GameObject& ButtonGroup(Platform::GameObject& root, const char* name, bool shown,
                                  Platform::CanvasGroup*& group) {
    Platform::GameObject& object = Child(root, name);
    group = &object.AddComponent<Platform::CanvasGroup>();
    // Alpha and the active flag are set together: a hidden group starts at 0, so when the view
    // activates it for a change it fades in instead of flashing up.
    group->SetAlpha(shown ? 1.0F : 0.0F);
    object.SetActive(shown);
    return object;
}

LoopAnimation& Ring(Platform::GameObject& parent, const char* name, float centre, float size, float delay) {
    Platform::GameObject& ring = PlaceCentred(parent, name, centre - size / 2, size, size);
    Rounded(ring, Radius::Pill, WithAlpha(Colors::Accent, 0.6F)).SetOutlineWidth(Size::OutlineWidth);
    auto& group = ring.AddComponent<Platform::CanvasGroup>();
    // Invisible until the running animation writes its first alpha, so a ring that has not been
    // played does not show.
    group.SetAlpha(0);
    auto& animation = ring.AddComponent<LoopAnimation>();
    animation.Setup(&group, {2.4F, 0.55F, 1.1F, delay});
    return animation;
}

} // namespace

// The callback holds a pointer to a shared slot, so copies of the callback use one picture. It is
// loaded for the first view built, not at registration; if loading gave null, the slot stays empty
// and the next build tries again.
void VRRegistrationTutorialViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    auto picture = std::make_shared<std::shared_ptr<Platform::Texture2D>>();
    catalogue.RegisterView<VRRegistrationTutorialView>(
        [picture, folder = catalogue.AssetsFolder()](Platform::GameObject& root) {
            if (!*picture) {
                *picture = LoadPicture(folder);
            }
            Build(root, *picture);
        });
}

std::shared_ptr<Platform::Texture2D>
VRRegistrationTutorialViewBuilder::LoadPicture(const std::filesystem::path& assetsFolder) {
    // A file that cannot be opened raises no exception here: the stream yields no bytes and the
    // decoder is handed an empty buffer.
    std::ifstream file(assetsFolder / PicturePath, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // A failure to decode or to make the texture becomes a warning and a null result, so the
    // window can still be built without its picture.
    try {
        return ImageInfoExtensions::ToTexture(ImageDecoder::Decode(bytes));
    } catch (const std::exception& error) {
        Platform::Debug::LogWarning(std::string("Headset picture not loaded: ") + error.what());
        return nullptr;
    }
}

void VRRegistrationTutorialViewBuilder::Build(Platform::GameObject& root,
                                              const std::shared_ptr<Platform::Texture2D>& picture) {
    root.SetName("VRRegistrationTutorialView");
    Stretch(root);
    root.AddComponent<Platform::Image>().SetColor(Colors::Background);
    // Fades the window as a whole. It is separate from the state groups, so opening and closing
    // need not touch their alphas.
    auto& canvasGroup = root.AddComponent<Platform::CanvasGroup>();
    VRRegistrationTutorialView::Parts parts;
    // The three colours share alpha 0.3, so a state change alters the glow's colour and not its
    // strength.
    parts.InitialColor = WithAlpha(Colors::Accent, 0.3F);
    parts.SuccessColor = WithAlpha(Colors::Good, 0.3F);
    parts.FailedColor = WithAlpha(Colors::Error, 0.3F);
    parts.ChangeStateMotionParameters = {0.4F, Platform::Ease::InOutQuad};

    Platform::GameObject& glow = Place(root, "BackgroundGradient", 0, 0, 1080, 1200);
    // The glow covers a large part of the window and is decoration, so it must not take touches.
    glow.AddComponent<Platform::Image>().SetRaycastTarget(false);
    auto& gradient = glow.AddComponent<Platform::LinearGradient>();
    gradient.SetAngle(180);
    gradient.SetColor1(parts.InitialColor);
    // The same colour at alpha 0, the relation the view keeps while it animates the glow.
    gradient.SetColor2(WithAlpha(parts.InitialColor, 0));
    parts.BackgroundGradient = &gradient;

    // Delays one third of the 2.4 s cycle apart spread the rings evenly. At the start their phases
    // are 0, 1/3 and 2/3, giving scales of about 0.55, 0.73 and 0.92 and alphas of 1, 0.67 and
    // 0.33.
    parts.LoopAnimations = {&Ring(root, "Ring1", EmblemCentre, RingSize, 0),
                            &Ring(root, "Ring2", EmblemCentre, RingSize, 0.8F),
                            &Ring(root, "Ring3", EmblemCentre, RingSize, 1.6F)};
    // Half the height of 260 is taken off the centre, so the picture spans 510 to 770 and shares
    // its middle with the rings.
    Platform::GameObject& headset = PlaceCentred(root, "Headset", EmblemCentre - 130, 420, 260);
    auto& headsetImage = headset.AddComponent<Platform::Image>();
    // Without a picture the image is made fully transparent, leaving the rings around an empty
    // centre.
    if (picture) {
        headsetImage.SetSprite(
            Platform::Sprite::Create(picture, Platform::Rect{0, 0, static_cast<float>(picture->Width()),
                                                             static_cast<float>(picture->Height())}));
    } else {
        headsetImage.SetColor(WithAlpha(Colors::Accent, 0));
    }

    // The one text group that starts at alpha 1; the view's OnAwakeInternal records it as shown,
    // so the two must change together.
    parts.RequestActivationTextGroup =
        &TextGroup(root, "RequestActivationText",
                   {"Activate your headset",
                    "Put on your headset and confirm this phone in its settings, then tap the button."},
                   1);
    parts.ActivationTextGroup =
        &TextGroup(root, "ActivationText", {"Checking your headset", "This takes a moment."}, 0);
    parts.FailedTextGroup =
        &TextGroup(root, "FailedText",
                   {"Not activated yet",
                    "We couldn't find an activated headset on your account. Check it and try again."},
                   0);
    parts.SuccessTextGroup =
        &TextGroup(root, "SuccessText", {"Headset activated", "All set. Your welcome bonus is waiting."}, 0);

    Platform::GameObject& main =
        ButtonGroup(root, "MainActionButtonGroup", true, parts.MainActionButtonGroup);
    // PrimaryButton fills this pointer with the button's own caption, which is needed as an object
    // of its own so the view can switch it off.
    Platform::Text* activateLabel = nullptr;
    parts.AuthorizeAttemptButton =
        &PrimaryButton(main, "AuthorizeAttemptButton", 2040, "I've activated it", &activateLabel);
    parts.IActivateText = &activateLabel->GetGameObject();
    // The second caption sits inside the same button, so a retry uses the same click handler. It
    // starts inactive, or both captions would be drawn over each other.
    Platform::GameObject& repeat = Child(parts.AuthorizeAttemptButton->GetGameObject(), "RepeatText");
    Label(repeat, "Try again", Type::Button, Colors::TextOnAccent, Platform::TextAnchor::MiddleCenter);
    repeat.SetActive(false);
    parts.RepeatText = &repeat;

    Platform::GameObject& progress =
        ButtonGroup(root, "ProgressCanvasGroup", false, parts.ProgressCanvasGroup);
    Platform::GameObject& spinner = PlaceCentred(progress, "Ring", 2052, 96, 96);
    Rounded(spinner, Radius::Pill, Colors::Accent).SetOutlineWidth(8);

    Platform::GameObject& success = ButtonGroup(root, "SuccessButtonGroup", false, parts.SuccessButtonGroup);
    // At the same height as the activation button, which works because the two belong to groups
    // that take turns.
    parts.ClaimBonusButton = &PrimaryButton(success, "ClaimBonusButton", 2040, "Claim bonus");

    // A child of the root and not of a button group, so it stays available in every state, also
    // while a request runs.
    parts.ContinueButton = &TextButton(root, "ContinueButton", 2184, "Continue without bonus");

    auto& view = root.AddComponent<VRRegistrationTutorialView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    // Setup copies the pointers out of the local Parts value, so each part has to be filled in
    // before this call; later changes to it would not reach the view.
    view.Setup(parts);
}

} // namespace Companion
