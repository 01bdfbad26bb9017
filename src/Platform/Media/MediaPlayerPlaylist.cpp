/*
 * Steps through the list with wrap-around: from -1 the index becomes 0, and with three items 2
 * leads back to 0.
 */
#include "Platform/Media/MediaPlayerPlaylist.h"

namespace Platform {

void MediaPlayerPlaylist::NextItem() {
    if (_items.empty()) {
        return;
    }
    _index = (_index + 1) % static_cast<int>(_items.size());
    const MediaPlaylistItem& item = _items[static_cast<std::size_t>(_index)];
    _player.OpenMedia(item.Location, item.Path, true);
    _itemChanged.Invoke(_index);
}

} // namespace Platform
