/*
 * Shows the tracks as a recycling list. For a row that needs content, MusicListView copies the
 * track into the row's holder and announces the holder; MusicListHandler, registered by
 * MusicScope, answers by filling the holder's MusicItem. A tap on that row then runs the callback
 * carried by the track.
 */
#pragma once

#include "Common/RecyclingList/ListDataHelper.h"
#include "Db/MusicConfig/Music.h"
#include "Platform/Container/IInitializable.h"
#include "Platform/Container/ScopeOwner.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/Disposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RecyclingListView.h"
#include "Platform/UI/Text.h"

#include <memory>

namespace Companion {

// One track row; a tap chooses the track.
class MusicItem : public Platform::Component {
public:
    void Setup(Platform::Text* title, Platform::Text* author, Platform::Button* button);
    void CreateItem(const Music& music);

protected:
    void OnEnable() override;
    void OnDisable() override { _click.Dispose(); }

private:
    Platform::Ref<Platform::Text> _title;
    Platform::Ref<Platform::Text> _author;
    Platform::Ref<Platform::Button> _button;
    // The row's own copy of the track, handed to the callback on a tap, so it does not depend on
    // the list's storage.
    Music _music;
    std::function<void(const Music&)> _touchCallback;
    // Held only while the row is enabled; a disabled row does not react to its button.
    Platform::Disposable _click;
};

class MusicViewsHolder : public Platform::RecyclingListViewsHolder {
public:
    // Refreshed just before the holder is announced, so subscribers read the track for the current
    // ItemIndex.
    Music TargetData;
    // Not owned; null when the row's root carries no MusicItem.
    MusicItem* TaskView = nullptr;

protected:
    void CollectViews() override;
};

class MusicListView : public Platform::RecyclingListAdapter<MusicViewsHolder> {
public:
    ListDataHelper<Music>& Data();
    Platform::Observable<MusicViewsHolder*> ViewUpdateRequested() const { return _viewUpdateRequested; }

protected:
    std::unique_ptr<MusicViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(MusicViewsHolder& holder) override;

private:
    Platform::Subject<MusicViewsHolder*> _viewUpdateRequested;
    // Created by the first Data() call, so reach it through Data() and not directly.
    std::unique_ptr<ListDataHelper<Music>> _data;
};

class MusicListHandler : public Platform::IInitializable, public Platform::IDisposable {
public:
    explicit MusicListHandler(MusicListView* view);
    void Initialize() override;
    void Dispose() override { _disposable.Dispose(); }

private:
    Platform::Ref<MusicListView> _view;
    // The subscription that fills the rows; once it is disposed, updated holders no longer reach
    // their MusicItem.
    Platform::Disposable _disposable;
};

class MusicScope : public Platform::Component, public Platform::ScopeOwner {
public:
    void Setup(MusicListView* musicListView) { _messagesListView = musicListView; }

protected:
    void Configure(Platform::ContainerBuilder& builder) override;

private:
    Platform::Ref<MusicListView> _messagesListView;
};

} // namespace Companion
