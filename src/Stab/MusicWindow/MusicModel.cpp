/*
 * Copies the configured tracks into the observable list and gives each copy a callback leading
 * back to this model.
 */
#include "Stab/MusicWindow/MusicModel.h"

#include "Platform/Core/Exceptions.h"

#include <utility>

namespace Companion {

MusicModel::MusicModel(std::shared_ptr<IMusicConfig> musicConfig) : _musicConfig(std::move(musicConfig)) {
    Platform::ThrowIfNull(_musicConfig.get(), "musicConfig");
}

void MusicModel::Initialize() {
    // A filled list marks the work as done, so a repeated call does not double the tracks.
    if (_musicList.Count() > 0) {
        return;
    }
    for (const Music& track : _musicConfig->GetMusic()) {
        Music copy = track;
        // The callback captures this, so the model must outlive every copy of the track that can
        // still be tapped.
        copy.TouchCallback = [this](const Music& music) { OnMusicTouched(music); };
        _musicList.Add(std::move(copy));
    }
}

} // namespace Companion
