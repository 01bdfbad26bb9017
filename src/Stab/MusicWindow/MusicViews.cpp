/*
 * Implements the music window: the player card, the track rows, the presenter and the builder that
 * creates their objects. A tap on a row runs the track's callback, the model publishes the choice,
 * and the presenter's subscription passes it to Player, whose MusicPlayback makes the sound.
 * Tracks flow from the model through the presenter into the list's data, and from there through a
 * holder into a row. Widgets are held through handles that are tested before each use.
 */
#include "Platform/Container/ContainerBuilder.h"
#include "Platform/Container/IObjectResolver.h"
#include "Platform/Scene/Instantiate.h"
#include "Platform/UI/RectMask2D.h"
#include "Stab/MusicWindow/MusicModel.h"
#include "Stab/MusicWindow/MusicPresenter.h"
#include "Stab/MusicWindow/MusicViewBuilder.h"
#include "Stab/MusicWindow/MusicWindowInstaller.h"
#include "Stab/StabViewKit/StabViewKit.h"
#include "UI/Window/ContainerWindowExtensions.h"

namespace Companion {

using namespace Platform::Theme;
using namespace StabViewKit;

void Player::Setup(const Parts& parts) {
    _songName = parts.SongName;
    _author = parts.Author;
    _playIcon = parts.PlayIcon;
    _pauseIcon = parts.PauseIcon;
    _sliderDuration = parts.SliderDuration;
    _nextTenButton = parts.NextTenButton;
    _backTenButton = parts.BackTenButton;
    _pauseButton = parts.PauseButton;
}

void Player::Inject(Platform::IObjectResolver& resolver) {
    // Playback() hands this logger over when it creates the playback, so injection has to come
    // first; a playback created earlier would keep a null logger and record no load failures.
    _logger = resolver.Resolve<ILogger>();
}

MusicPlayback& Player::Playback() {
    // Created on first use, so whichever of OnEnable and Play runs first builds the one instance
    // that both then share.
    if (!_playback) {
        _playback = std::make_unique<MusicPlayback>(Platform::Audio::Mixer(), _logger);
    }
    return *_playback;
}

void Player::Play(const Music& music) {
    MusicPlayback& playback = Playback();
    playback.Play(music);
    if (Platform::Text* name = _songName.Get()) {
        name->SetText(playback.SongName());
    }
    if (Platform::Text* author = _author.Get()) {
        author->SetText(playback.Author());
    }
    // MusicPlayback::Play changes the pause state before it sets the clip, so a notification sent
    // from there can still see HasClip() as false. Asking again here picks the icon from the final
    // state.
    ShowPaused(playback.IsPaused());
}

void Player::OnEnable() {
    MusicPlayback& playback = Playback();
    _disposable.Add(playback.CurrentTimer().Subscribe([this](float progress) {
        if (Platform::Slider* slider = _sliderDuration.Get()) {
            // Written without a notification, so showing progress does not count as a change of
            // the slider's value.
            slider->SetValueWithoutNotify(progress);
        }
    }));
    _disposable.Add(playback.IsPausedProperty().Subscribe([this](bool isPaused) { ShowPaused(isPaused); }));
    if (Platform::Button* next = _nextTenButton.Get()) {
        _disposable.Add(next->OnClick().Subscribe([this](const Platform::Unit&) { GoTen(true); }));
    }
    if (Platform::Button* back = _backTenButton.Get()) {
        _disposable.Add(back->OnClick().Subscribe([this](const Platform::Unit&) { GoTen(false); }));
    }
    if (Platform::Button* pause = _pauseButton.Get()) {
        _disposable.Add(pause->OnClick().Subscribe([this](const Platform::Unit&) { ChangePauseState(); }));
    }
}

void Player::Update() {
    // Tests the pointer and does not go through Playback(), so a frame update never creates a
    // playback.
    if (_playback) {
        _playback->Update();
    }
}

void Player::ShowPaused(bool isPaused) {
    // Nothing chosen yet shows the play sign, as a paused player does.
    const bool showsPlay = isPaused || !_playback || !_playback->Source().HasClip();
    // The objects are named for the state and not for their picture: the builder puts the pause
    // glyph into PlayIcon, shown while a track plays, and the play arrow into PauseIcon, shown
    // when paused or when there is no clip.
    if (Platform::GameObject* play = _playIcon.Get()) {
        play->SetActive(!showsPlay);
    }
    if (Platform::GameObject* pause = _pauseIcon.Get()) {
        pause->SetActive(showsPlay);
    }
}

void MusicItem::Setup(Platform::Text* title, Platform::Text* author, Platform::Button* button) {
    _title = title;
    _author = author;
    _button = button;
}

// Runs again whenever the recycled row takes another track, so it replaces everything kept from
// the last one: the record, the callback and both texts.
void MusicItem::CreateItem(const Music& music) {
    _music = music;
    _touchCallback = music.TouchCallback;
    if (Platform::Text* title = _title.Get()) {
        title->SetText(music.Name);
    }
    if (Platform::Text* author = _author.Get()) {
        author->SetText(music.Author);
    }
}

void MusicItem::OnEnable() {
    if (Platform::Button* button = _button.Get()) {
        // The callback and the track are read at the moment of the click, so this one subscription
        // stays right when CreateItem later gives the row another track.
        _click = button->OnClick().Subscribe([this](const Platform::Unit&) {
            if (_touchCallback) {
                _touchCallback(_music);
            }
        });
    }
}

void MusicViewsHolder::CollectViews() {
    // A null result is allowed; MusicListHandler skips holders that have no MusicItem.
    TaskView = Root() != nullptr ? Root()->GetComponent<MusicItem>() : nullptr;
}

ListDataHelper<Music>& MusicListView::Data() {
    // The presenter and UpdateViewsHolder both come through here, so they work on the same helper.
    if (!_data) {
        _data = std::make_unique<ListDataHelper<Music>>(this, false, false);
    }
    return *_data;
}

std::unique_ptr<MusicViewsHolder> MusicListView::CreateViewsHolder(int itemIndex) {
    auto holder = std::make_unique<MusicViewsHolder>();
    // Gives the holder its template, parent and index only; the track arrives later, in
    // UpdateViewsHolder.
    holder->Init(*ItemTemplate(), *Content(), itemIndex);
    return holder;
}

void MusicListView::UpdateViewsHolder(MusicViewsHolder& holder) {
    // The order matters: the track must be in the holder before the announcement, because the
    // subscriber reads it from there, and the new size is requested after the texts have been set.
    holder.TargetData = Data()[holder.ItemIndex];
    _viewUpdateRequested.OnNext(&holder);
    RequestItemRemeasure(holder);
}

MusicListHandler::MusicListHandler(MusicListView* view) : _view(view) {
    // Fails at construction, while Initialize and its row subscription have not yet run.
    Platform::ThrowIfNull(view, "view");
}

void MusicListHandler::Initialize() {
    if (MusicListView* view = _view.Get()) {
        // The lambda captures nothing: the announced holder brings both the row and its track, so
        // one subscription serves all rows.
        _disposable = view->ViewUpdateRequested().Subscribe([](MusicViewsHolder* holder) {
            if (holder->TaskView != nullptr) {
                holder->TaskView->CreateItem(holder->TargetData);
            }
        });
    }
}

void MusicScope::Configure(Platform::ContainerBuilder& builder) {
    // The list is captured as a Ref and looked up when the container creates the handler; if it is
    // gone by then, the handler's constructor throws on the null.
    builder.RegisterEntryPoint([list = _messagesListView](Platform::IObjectResolver&) {
        return std::make_shared<MusicListHandler>(list.Get());
    });
}

Platform::Task<> MusicPresenter::AfterShowAsync(Platform::CancellationToken) {
    MusicView* view = View();
    if (MusicListView* list = view->ListView()) {
        const Platform::ObservableList<Music>& tracks = Model()->MusicList();
        if (tracks.Count() > 0) {
            // What the model already holds is copied before the subscription below, within the
            // same call, so no change can fall between the two.
            list->Data().AddRange(std::vector<Music>(tracks.begin(), tracks.end()));
        }
        // The subscription keeps a Ref and not the raw pointer, so a change that arrives after the
        // list is destroyed is ignored.
        Platform::Ref<MusicListView> listRef(list);
        _disposables.Add(tracks.ObserveChanged().Subscribe(
            [listRef](const Platform::ObservableList<Music>::ChangedEvent& change) {
                MusicListView* shown = listRef.Get();
                if (shown == nullptr) {
                    return;
                }
                switch (change.Action) {
                case Platform::CollectionChangedAction::Add:
                    // Inserting at the reported index keeps rows and model in the same order: two
                    // tracks added at index 3 become rows 3 and 4.
                    shown->Data().InsertRange(static_cast<int>(change.NewStartingIndex), change.NewItems);
                    break;
                case Platform::CollectionChangedAction::Remove:
                    shown->Data().RemoveAt(static_cast<int>(change.OldStartingIndex));
                    break;
                case Platform::CollectionChangedAction::Reset:
                    shown->Data().Clear();
                    break;
                // Any other kind of change leaves the rows as they are.
                default:
                    break;
                }
            }));
    }
    // The remembered track starts again as soon as the window shows.
    _disposables.Add(Model()->CurrentMusic().Subscribe([this](const Music& music) {
        // The model holds an empty record until a track is chosen. Skipping it keeps the builder's
        // "Pick a track" text on the card.
        if (music.Audio == nullptr) {
            return;
        }
        if (MusicView* shown = View()) {
            shown->UpdatePlayerView(music);
        }
    }));
    // Everything above is set up synchronously, so there is nothing to wait for.
    return Platform::Task<>::CompletedTask();
}

namespace {

// The distance from one row's top to the next, including the gap: the row itself is 128 - 12 = 116
// high, and the list adds a spacing of 12.
constexpr float RowHeight = 128;

void BuildRow(Platform::GameObject& row) {
    row.SetName("MusicItem");
    auto& rect = row.AddComponent<Platform::RectTransform>();
    // Anchored along the parent's top edge with a width delta of 0, the row takes the parent's
    // full width and keeps its fixed height.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({0, RowHeight - 12});
    Fill(row, Colors::Surface, Radius::Card);
    auto& button = row.AddComponent<Platform::Button>();
    // Centred in the 116 high row: (116 - 72) / 2 = 22.
    Icon(Placed(row, "Icon", 24, 22, 72, 72), Icons::MusicNote, Size::BarIcon, Colors::Accent);
    // Starting at 120 with a width of ContentWidth - 160, the title ends 40 short of the row's
    // right edge. Both texts start empty because CreateItem fills them.
    Platform::Text& title =
        Label(Placed(row, "Title", 120, 14, ContentWidth - 160, 48), {}, Type::Body, Colors::Text);
    Platform::Text& author = Label(Placed(row, "Author", 120, 62, ContentWidth - 160, 36), {}, Type::Caption,
                                   Colors::TextSecondary);
    row.AddComponent<MusicItem>().Setup(&title, &author, &button);
}

Platform::Slider& BuildSlider(Platform::GameObject& card, float y, float width) {
    Platform::GameObject& sliderObject = Placed(card, "SliderDuration", Space::Step5, y, width, 48);
    auto& slider = sliderObject.AddComponent<Platform::Slider>();
    // The bar is 8 high in a 48 high slider, so an offset of 20 centres it; the fill area uses the
    // same numbers to lie exactly over it.
    Platform::GameObject& track = Placed(sliderObject, "Track", 0, 20, width, 8);
    Fill(track, Colors::Hairline, Radius::Pill);
    Platform::GameObject& fillArea = Placed(sliderObject, "FillArea", 0, 20, width, 8);
    Platform::GameObject& fill = Stretched(fillArea, "Fill");
    Fill(fill, Colors::Accent, Radius::Pill);
    Platform::GameObject& handleArea = Placed(sliderObject, "HandleArea", 0, 0, width, 48);
    Platform::GameObject& handle = handleArea.CreateChild("Handle");
    auto& handleRect = handle.AddComponent<Platform::RectTransform>();
    handleRect.SetSizeDelta({36, 36});
    Fill(handle, Colors::Accent, Radius::Pill);
    slider.SetFillRect(fill.GetComponent<Platform::RectTransform>());
    slider.SetHandleRect(&handleRect);
    // Matches the 0 to 1 fraction published by MusicPlayback, which is written to the slider
    // unscaled.
    slider.SetRange(0, 1);
    slider.SetValueWithoutNotify(0);
    // The slider shows the progress; the jump buttons move it.
    slider.SetInteractable(false);
    return slider;
}

} // namespace

void MusicViewBuilder::Register(Platform::AssetCatalogue& catalogue) {
    catalogue.RegisterView<MusicView>([](Platform::GameObject& root) { Build(root); });
}

// Builds the tree from the inside out: widgets first, then the components that need pointers to
// them, so that each Setup call receives finished objects.
void MusicViewBuilder::Build(Platform::GameObject& root) {
    Platform::CanvasGroup& canvasGroup = WindowRoot(root, "MusicView");
    Title(root, "Music");

    // The card ends at 224 + 600 = 824, which leaves 48 before the list at 872.
    constexpr float CardTop = 224;
    constexpr float CardHeight = 600;
    // The width left inside the card after a Step5 margin on both sides.
    constexpr float Inner = ContentWidth - 2 * Space::Step5;
    Platform::GameObject& card = Placed(root, "Player", Space::Margin, CardTop, ContentWidth, CardHeight);
    Fill(card, Colors::Surface, Radius::Card);
    Player::Parts parts;
    parts.SongName = &Label(Placed(card, "SongName", Space::Step5, 72, Inner, 56), "Pick a track",
                            Type::Heading, Colors::Text, Platform::TextAnchor::MiddleCenter);
    parts.Author = &Label(Placed(card, "Author", Space::Step5, 136, Inner, 40), {}, Type::Caption,
                          Colors::TextSecondary, Platform::TextAnchor::MiddleCenter);
    parts.SliderDuration = &BuildSlider(card, 232, Inner);

    constexpr float ControlsY = 352;
    constexpr float PauseSize = 120;
    const float centre = ContentWidth / 2;
    // Leaves 96 for the button and a gap of 48 beside the pause button: it starts at centre - 60 -
    // 48 - 96 = centre - 204 and its space ends at centre - 108. The vertical offset is 352 + 12 =
    // 364, which centres 96 against 120. The forward button mirrors this from centre + 108.
    parts.BackTenButton = &IconButton(card, "BackTenButton", Icons::Replay10,
                                      centre - PauseSize / 2 - 48 - 96, ControlsY + (PauseSize - 96) / 2);
    Platform::GameObject& pause =
        Placed(card, "PauseButton", centre - PauseSize / 2, ControlsY, PauseSize, PauseSize);
    Fill(pause, Colors::Accent, Radius::Pill);
    parts.PauseButton = &pause.AddComponent<Platform::Button>();
    Platform::GameObject& playIcon = Stretched(pause, "PlayIcon");
    Icon(playIcon, Icons::Pause, Size::DockIcon, Colors::TextOnAccent);
    Platform::GameObject& pauseIcon = Stretched(pause, "PauseIcon");
    Icon(pauseIcon, Icons::PlayArrow, Size::DockIcon, Colors::TextOnAccent);
    // The same state as ShowPaused gives with no clip: the play arrow shows and the pause glyph is
    // hidden.
    playIcon.SetActive(false);
    parts.PlayIcon = &playIcon;
    parts.PauseIcon = &pauseIcon;
    parts.NextTenButton = &IconButton(card, "NextTenButton", Icons::Forward10, centre + PauseSize / 2 + 48,
                                      ControlsY + (PauseSize - 96) / 2);
    auto& player = card.AddComponent<Player>();
    player.Setup(parts);

    constexpr float ListTop = 872;
    // The height is what remains below ListTop once the dock and a Step3 gap above it are taken
    // off, so the list ends clear of the dock.
    Platform::GameObject& listObject = Placed(root, "MusicListView", Space::Margin, ListTop, ContentWidth,
                                              CanvasHeight - Space::DockHeight - Space::Step3 - ListTop);
    Platform::GameObject& viewport = Stretched(listObject, "Viewport");
    // Clips rows that are scrolled past the edges of the viewport.
    viewport.AddComponent<Platform::RectMask2D>();
    Platform::GameObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<Platform::RectTransform>();
    // Pinned to the viewport's top edge with the pivot there too, so added height extends the
    // content downwards.
    contentRect.SetAnchorMin({0, 1});
    contentRect.SetAnchorMax({1, 1});
    contentRect.SetPivot({0.5F, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& list = listObject.AddComponent<MusicListView>();
    list.SetViewport(viewport.GetComponent<Platform::RectTransform>());
    list.SetContent(&contentRect);
    Platform::GameObject& itemTemplate = Platform::Instantiate(BuildRow, listObject);
    // The template only serves as the pattern for rows, so it is switched off to keep it from
    // showing as a row itself.
    itemTemplate.SetActive(false);
    list.SetItemTemplate(&itemTemplate);
    list.SetDefaultItemSize(RowHeight - 12);
    list.SetSpacing(12);

    auto& view = root.AddComponent<MusicView>();
    view.SetAnimationCanvasGroup(&canvasGroup);
    view.Setup(&player, &list);
    // The scope gets the same list as the view, so the handler it registers fills the rows that
    // the presenter supplies with data.
    root.AddComponent<MusicScope>().Setup(&list);
}

void MusicWindowInstaller::Install(Platform::ContainerBuilder& builder) {
    // Names the interface, model, presenter and view as one set, so the presenter works with the
    // model through IMusicModel.
    ContainerWindowExtensions::RegisterWindow<IMusicModel, MusicModel, MusicPresenter, MusicView>(&builder);
}

} // namespace Companion
