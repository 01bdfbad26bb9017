/*
 * Keeps the track list and the chosen track as observable state. Readers get read-only access to
 * both; a choice comes in through the callback in a listed record, which calls OnMusicTouched and
 * so publishes the record to those who follow CurrentMusic.
 */
#pragma once

#include "Db/MusicConfig/IMusicConfig.h"
#include "Platform/Container/Dependencies.h"
#include "Platform/Core/IDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Stab/MusicWindow/IMusicModel.h"

#include <memory>

namespace Companion {

class MusicModel final : public IMusicModel, public Platform::IDisposable {
public:
    using Inject = Platform::Dependencies<IMusicConfig>;

    explicit MusicModel(std::shared_ptr<IMusicConfig> musicConfig);

    const Platform::ObservableList<Music>& MusicList() const override { return _musicList; }
    Platform::ReadOnlyReactiveProperty<Music> CurrentMusic() const override { return _music.AsReadOnly(); }
    void Initialize() override;

    // The callback every listed track carries: chooses it.
    void OnMusicTouched(const Music& music) { _music.SetValue(music); }

    void Dispose() override { _music.Dispose(); }

private:
    Platform::ObservableList<Music> _musicList;
    Platform::ReactiveProperty<Music> _music;
    // Never null after construction, since the constructor throws on a missing configuration.
    std::shared_ptr<IMusicConfig> _musicConfig;
};

} // namespace Companion
