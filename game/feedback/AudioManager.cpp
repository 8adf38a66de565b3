#include "game/feedback/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Scene.h"

namespace game {

void AudioManager::Awake() { ClaimInstance(this); }

void AudioManager::OnDestroy() { ReleaseInstance(this); }

void AudioManager::Start() {
    if (instance != this) return;
    PlayNextSong();
}

void AudioManager::RestoreVolumes(float BGMvolume, float savedSfxVolume) {
    if (audioSource) audioSource->volume = BGMvolume;
    if (sfxAudioSource) {
        sfxAudioSource->volume = savedSfxVolume;
        // Read back, so a stored value outside 0..1 comes back as what the source uses.
        sfxVolume = sfxAudioSource->volume;
    }
}

void AudioManager::Update(float /*dt*/) {
    if (instance != this || !audioSource) return;
    // The clips do not loop: when one has run out, the other one starts.
    if (!audioSource->IsPlaying()) PlayNextSong();
}

void AudioManager::SetBgmPlayable(bool isOk) {
    IsOkPlayBgm = isOk;
    if (!audioSource) return;
    if (isOk) {
        audioSource->Play();
    } else {
        audioSource->Pause();
    }
}

void AudioManager::PlayNextSong() {
    if (!IsOkPlayBgm || !audioSource) return;
    const std::size_t next = songIndex == 0 ? 0 : 1;
    // A scene without its two tunes stays quiet rather than reading past the list.
    if (next >= bgmList.size()) return;
    audioSource->clip = bgmList[next];
    songIndex = songIndex == 0 ? 1 : 0;
    audioSource->Play();
}

const SFX* AudioManager::FindById(int id) const {
    if (id < 0) return nullptr;
    const auto index = static_cast<std::size_t>(id);
    // Records normally sit at the position of their id, so only that one is looked at.
    if (index < sfxList.size()) return sfxList[index].id == id ? &sfxList[index] : nullptr;
    for (const SFX& s : sfxList) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

void AudioManager::PlaySFXById(int id) {
    if (const SFX* s = FindById(id)) PlayOneShot(s->audioClip);
}

void AudioManager::PlaySFXByName(std::string_view name) {
    for (const SFX& s : sfxList) {
        if (s.name == name) {
            PlayOneShot(s.audioClip);
            return;
        }
    }
}

void AudioManager::SetSFXLoop(std::string_view name, float appearTime) {
    const SFX* found = nullptr;
    for (const SFX& s : sfxList) {
        if (s.name == name) {
            found = &s;
            break;
        }
    }
    if (!found || !sfxAudioSource) return;
    sfxAudioSource->clip = found->audioClip;
    StartSequence(ChangeSFXVolume(appearTime));
    sfxAudioSource->loop = true;
    sfxAudioSource->Play();
}

void AudioManager::OnWeatherPageQuit(float appearTime) {
    if (!sfxAudioSource) return;
    StartSequence(ChangeSFXVolumeToZero(appearTime));
}

void AudioManager::SetBGMVolume(float value) {
    if (audioSource) audioSource->volume = value;
}

void AudioManager::SetSFXVolume(float value) {
    sfxVolume = value;
    if (sfxAudioSource) sfxAudioSource->volume = value;
}

void AudioManager::PlayOneShot(const engine::AudioClip* clip) {
    if (clip && sfxAudioSource) sfxAudioSource->PlayOneShot(*clip);
}

// Fades are never stopped: a fade-in and a fade-out started close together both write
// the volume every frame, and a fade-out that ends clears the loop whatever started since.
engine::Sequence AudioManager::ChangeSFXVolume(float appearTime) {
    float t = scene().deltaTime();
    sfxAudioSource->volume = 0.0f;
    while (t < appearTime) {
        // sfxVolume is read every step, so a volume change during the fade is heard at once.
        sfxAudioSource->volume = t / appearTime * sfxVolume;
        t += co_await engine::NextFrame();
    }
    sfxAudioSource->volume = sfxVolume;
}

engine::Sequence AudioManager::ChangeSFXVolumeToZero(float appearTime) {
    float t = scene().deltaTime();
    sfxAudioSource->volume = sfxVolume;
    while (t < appearTime) {
        sfxAudioSource->volume = (1.0f - t / appearTime) * sfxVolume;
        t += co_await engine::NextFrame();
    }
    sfxAudioSource->clip = nullptr;
    sfxAudioSource->loop = false;
    sfxAudioSource->volume = sfxVolume;
}

void AudioManager::LoadClips(const engine::SoundLibrary& library) {
    bgmList.clear();
    for (const char* name : kMusicNames) bgmList.push_back(library.Find(name));
    sfxList.clear();
    const std::vector<std::string>& names = EffectNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        sfxList.push_back({static_cast<int>(i), names[i], library.Find(names[i])});
    }
    typingClips.clear();
    for (const char* name : kTypingNames) {
        if (const engine::AudioClip* clip = library.Find(name)) typingClips.push_back(clip);
    }
}

const std::vector<std::string>& AudioManager::EffectNames() {
    static const std::vector<std::string> names = {
        "ButtonClick", "LabelChose", "LabelNotChose", "EnterA",      "EnterB",         "Quit",
        "Ok",          "CantTip",    "NormalTip",     "Spend_Money", "Earn_Money",     "SetStall",
        "SendMessage", "ReceiveMessage", "Bath",      "Drink",       "Eat",            "Sleep",
        "NormalDraw",  "EpicDraw",   "Rainy",         "Summer",
    };
    return names;
}

}  // namespace game
