/*
 * Carries a component's public fields and its play, pause and seek calls to whichever audio
 * backend is installed. These calls and queries go through Sync, which opens a channel when needed
 * and otherwise sends only the fields that differ from what was last sent. The generation number
 * ties the channel to the backend that issued it.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioSource::~AudioSource() { Release(); }

void AudioSource::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor; zeroing the channel makes the second call do
// nothing. A channel from an earlier generation is just forgotten, since its number could belong
// to another source on the current backend.
void AudioSource::Release() {
    if (channel_ != 0 && generation_ == AudioBackend::Generation()) AudioBackend::Get().DestroyChannel(channel_);
    channel_ = 0;
}

AudioChannel AudioSource::Sync() const {
    AudioBackend& backend = AudioBackend::Get();
    if (channel_ == 0 || generation_ != AudioBackend::Generation()) {
        // A fresh channel (first use, or the platform swapped the backend): tell it all.
        channel_ = backend.CreateChannel();
        generation_ = AudioBackend::Generation();
        sentClip_ = clip;
        sentVolume_ = volume;
        sentLoop_ = loop;
        backend.SetClip(channel_, clip);
        backend.SetVolume(channel_, sentVolume_);
        backend.SetLoop(channel_, loop);
        return channel_;
    }
    if (clip != sentClip_) {
        sentClip_ = clip;
        backend.SetClip(channel_, clip);
    }
    // A Volume is never NaN, so this comparison settles after one send.
    if (volume != sentVolume_) {
        sentVolume_ = volume;
        backend.SetVolume(channel_, sentVolume_);
    }
    if (loop != sentLoop_) {
        sentLoop_ = loop;
        backend.SetLoop(channel_, loop);
    }
    return channel_;
}

void AudioSource::Update(float dt) { AudioBackend::Get().Advance(Sync(), dt); }

void AudioSource::Play() {
    // Syncing before the clip check lets the backend learn that a clip was taken away, even though
    // nothing is played.
    const AudioChannel c = Sync();
    if (!clip) return;
    AudioBackend& backend = AudioBackend::Get();
    backend.Play(c);
    backend.RecordPlayed(clip->name());
}

void AudioSource::Pause() { AudioBackend::Get().Pause(Sync()); }

void AudioSource::Stop() { AudioBackend::Get().Stop(Sync()); }

bool AudioSource::IsPlaying() const { return AudioBackend::Get().IsPlaying(Sync()); }

bool AudioSource::IsPaused() const { return AudioBackend::Get().IsPaused(Sync()); }

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    const AudioChannel c = Sync();
    // Negative, infinite and NaN scales become 0, yet the one-shot is still started and recorded;
    // scales above 1 pass through.
    const float scale = std::isfinite(volumeScale) && volumeScale > 0.0f ? volumeScale : 0.0f;
    AudioBackend& backend = AudioBackend::Get();
    backend.PlayOneShot(c, oneShot, scale);
    backend.RecordPlayed(oneShot.name());
}

std::size_t AudioSource::PlayingOneShots() const { return AudioBackend::Get().PlayingOneShots(Sync()); }

float AudioSource::time() const { return AudioBackend::Get().Time(Sync()); }

void AudioSource::SetTime(float seconds) { AudioBackend::Get().SetTime(Sync(), seconds); }

}  // namespace engine
