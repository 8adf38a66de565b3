// game/feedback/AudioManager.h — the game's one sound player.
//
// Music: two clips that take turns for as long as music is allowed. Effects: short clips
// found by name and played once on the effect source. Ambience: one looping clip (rain or
// cicadas) on the same effect source, faded in and out while the weather page is open.
// Every caller reaches it through AudioManager::instance.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class AudioClip;
class AudioSource;
class SoundLibrary;
}  // namespace engine

namespace game {

struct SFX {
    int id = -1;
    std::string name;  // matched exactly, case-sensitive
    const engine::AudioClip* audioClip = nullptr;
};

class AudioManager final : public engine::Component, public engine::SingleInstance<AudioManager> {
public:
    // Scene data, set by the scene builder.
    engine::AudioSource* audioSource = nullptr;  // music
    std::vector<const engine::AudioClip*> bgmList;
    bool IsOkPlayBgm = false;
    engine::AudioSource* sfxAudioSource = nullptr;  // effects and the ambience loop
    float sfxVolume = 0.5f;
    std::vector<SFX> sfxList;
    // The ending screen's typewriter ticks; it plays them itself on sfxAudioSource.
    std::vector<const engine::AudioClip*> typingClips;

    // Clip names in the sound library.
    static constexpr const char* kMusicNames[2] = {"Music_Summer_1", "Music_Summer_2"};
    static constexpr const char* kTypingNames[4] = {"Type_1", "Type_2", "Type_3", "Type_4"};

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void SetBgmPlayable(bool isOk);
    void PlayNextSong();
    const SFX* FindById(int id) const;
    void PlaySFXById(int id);
    void PlaySFXByName(std::string_view name);
    void SetSFXLoop(std::string_view name, float appearTime);
    void OnWeatherPageQuit(float appearTime);
    void SetBGMVolume(float value);
    void SetSFXVolume(float value);
    void PlayOneShot(const engine::AudioClip* clip);

    // The saved settings, applied as the game scene starts: music volume, then effect
    // volume, which sfxVolume then takes from the effect source.
    void RestoreVolumes(float BGMvolume, float savedSfxVolume);

    // Takes the clips from the synthesised library: the two tunes (positions kept, so a
    // missing one is a silent turn), one record per effect name with ids in list order
    // (a record whose clip is missing plays nothing), and the typewriter ticks.
    void LoadClips(const engine::SoundLibrary& library);

    // Every effect name the game plays, in the order the records are made.
    static const std::vector<std::string>& EffectNames();

private:
    engine::Sequence ChangeSFXVolume(float appearTime);
    engine::Sequence ChangeSFXVolumeToZero(float appearTime);

    int songIndex = 0;
};

}  // namespace game
