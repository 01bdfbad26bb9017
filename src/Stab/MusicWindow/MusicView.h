/*
 * Gives the presenter one place to reach the player card and the track list. Both are held as Refs
 * and tested before use here, so a missing one is passed over; callers of ListView() and
 * PlayerView() must make the same test.
 */
#pragma once

#include "Platform/Scene/Ref.h"
#include "Stab/MusicWindow/MusicListView.h"
#include "Stab/MusicWindow/Player.h"
#include "UI/Window/FadeWindowView.h"

namespace Companion {

// The music tab: the player card over the track list. Built by the
// "MusicView" builder.
class MusicView : public FadeWindowView {
public:
    void Setup(Player* player, MusicListView* musicListView) {
        _player = player;
        _musicListView = musicListView;
    }
    void UpdatePlayerView(const Music& music) {
        if (Player* player = _player.Get()) {
            player->Play(music);
        }
    }
    MusicListView* ListView() const { return _musicListView.Get(); }
    Player* PlayerView() const { return _player.Get(); }

protected:
    Platform::Task<> ShowInternalAsync(Platform::CancellationToken cancellationToken) override {
        // The list is initialised before the base class starts the fade, and only on the first
        // show, because IsInitialized() holds afterwards.
        if (MusicListView* list = _musicListView.Get(); list != nullptr && !list->IsInitialized()) {
            list->Init();
        }
        return FadeWindowView::ShowInternalAsync(cancellationToken);
    }

private:
    Platform::Ref<Player> _player;
    Platform::Ref<MusicListView> _musicListView;
};

} // namespace Companion
