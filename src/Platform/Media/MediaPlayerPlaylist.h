#pragma once

// A list of media played one after the other on one media player: the
// playlist player of a view. NextItem opens the following item (after the
// last one, the first again) and plays it; ItemChanged reports the index
// of the item now open. Main thread only; the player must outlive the
// playlist.

#include "Platform/Core/Event.h"
#include "Platform/Media/MediaPlayer.h"

#include <string>
#include <vector>

namespace Platform {

struct MediaPlaylistItem {
    MediaLocation Location = MediaLocation::RelativeToAssetsFolder;
    std::string Path;
};

class MediaPlayerPlaylist {
public:
    explicit MediaPlayerPlaylist(MediaPlayer& player) : _player(player) {}

    void AddItem(MediaPlaylistItem item) { _items.push_back(std::move(item)); }
    std::size_t ItemCount() const { return _items.size(); }
    // The index of the item open now; -1 before the first NextItem.
    int CurrentIndex() const { return _index; }

    // Opens and plays the next item and raises ItemChanged, also when the
    // item fails to open (the player then reports the error). Does nothing
    // on an empty list.
    void NextItem();

    Event<int>& ItemChanged() { return _itemChanged; }
    MediaPlayer& Player() const { return _player; }

private:
    MediaPlayer& _player;
    std::vector<MediaPlaylistItem> _items;
    int _index = -1;
    Event<int> _itemChanged;
};

} // namespace Platform
