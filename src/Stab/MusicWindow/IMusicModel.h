#pragma once

#include "Db/MusicConfig/Music.h"
#include "Platform/Reactive/ObservableList.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace Companion {

// The demonstration music list and the chosen track. Main thread only.
class IMusicModel {
public:
    virtual ~IMusicModel() = default;

    virtual const Platform::ObservableList<Music>& MusicList() const = 0;
    // The chosen track; an empty record (no sound) until one is touched.
    virtual Platform::ReadOnlyReactiveProperty<Music> CurrentMusic() const = 0;
    // Fills the list from the music configuration, once.
    virtual void Initialize() = 0;
};

} // namespace Companion
