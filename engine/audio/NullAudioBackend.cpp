/*
 * Simulates playback without producing sound: each channel is a small state machine whose clock
 * runs only in Advance. Play, Pause and Stop change the state, while Advance ends or wraps the
 * clip and drops finished one-shots. Calls on an unknown channel number do nothing, and queries
 * answer false or zero.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioChannel NullAudioBackend::CreateChannel() {
    ++next_;
    if (next_ == 0) ++next_;  // 0 stands for "no channel"
    channels_[next_] = Channel{};
    return next_;
}

void NullAudioBackend::DestroyChannel(AudioChannel channel) { channels_.erase(channel); }

// The pointer survives adding other channels, since unordered_map does not move its elements, but
// not the destruction of this one.
NullAudioBackend::Channel* NullAudioBackend::Find(AudioChannel channel) {
    const auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Channel* NullAudioBackend::Find(AudioChannel channel) const {
    const auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetClip(AudioChannel channel, const AudioClip* clip) {
    if (Channel* c = Find(channel)) {
        c->clip = clip;
        c->state = State::Stopped;
        c->time = 0.0f;
    }
}

void NullAudioBackend::SetVolume(AudioChannel channel, float volume) {
    if (Channel* c = Find(channel)) c->volume = volume;
}

void NullAudioBackend::SetLoop(AudioChannel channel, bool loop) {
    if (Channel* c = Find(channel)) c->loop = loop;
}

// Asking for the clip's length reads its samples, so playing a pending clip makes the rest of it
// here in one go.
void NullAudioBackend::Play(AudioChannel channel) {
    Channel* c = Find(channel);
    if (!c || !c->clip) return;
    if (c->state == State::Playing) c->time = 0.0f;
    // An empty clip is over as soon as it starts, as on a device.
    c->state = c->clip->length() > 0.0f ? State::Playing : State::Stopped;
}

void NullAudioBackend::Pause(AudioChannel channel) {
    if (Channel* c = Find(channel); c && c->state == State::Playing) c->state = State::Paused;
}

void NullAudioBackend::Stop(AudioChannel channel) {
    if (Channel* c = Find(channel)) {
        c->state = State::Stopped;
        c->time = 0.0f;
        c->oneShots.clear();
    }
}

bool NullAudioBackend::IsPlaying(AudioChannel channel) const {
    const Channel* c = Find(channel);
    return c && c->state == State::Playing;
}

bool NullAudioBackend::IsPaused(AudioChannel channel) const {
    const Channel* c = Find(channel);
    return c && c->state == State::Paused;
}

float NullAudioBackend::Time(AudioChannel channel) const {
    const Channel* c = Find(channel);
    return c ? c->time : 0.0f;
}

void NullAudioBackend::SetTime(AudioChannel channel, float seconds) {
    Channel* c = Find(channel);
    if (!c || !c->clip) return;
    const float length = c->clip->length();
    // For a 2 s clip, 5 becomes 2 and -1 becomes 0. NaN and infinities are caught first and rewind
    // to 0.
    c->time = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
}

void NullAudioBackend::PlayOneShot(AudioChannel channel, const AudioClip& clip, float /*volumeScale*/) {
    Channel* c = Find(channel);
    // Only the length is kept, so the clip need not outlive this call.
    if (c && clip.length() > 0.0f) c->oneShots.push_back({clip.length(), 0.0f});
}

std::size_t NullAudioBackend::PlayingOneShots(AudioChannel channel) const {
    const Channel* c = Find(channel);
    return c ? c->oneShots.size() : 0;
}

void NullAudioBackend::Advance(AudioChannel channel, float dt) {
    Channel* c = Find(channel);
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!c || !(dt > 0.0f)) return;
    // One-shots age even while the clip is paused or stopped, so this comes before the state
    // check.
    for (OneShot& s : c->oneShots) s.time += dt;
    std::erase_if(c->oneShots, [](const OneShot& s) { return s.time >= s.length; });
    if (c->state != State::Playing || !c->clip) return;
    const float length = c->clip->length();
    c->time += dt;
    if (c->time < length) return;
    if (c->loop && length > 0.0f) {
        // fmod keeps the overshoot: at 1.9 s of a 2 s clip, a 0.3 s frame lands on 0.2 s. A frame
        // longer than the clip wraps correctly too.
        c->time = std::fmod(c->time, length);
    } else {
        c->state = State::Stopped;
        c->time = 0.0f;
    }
}

float NullAudioBackend::Volume(AudioChannel channel) const {
    const Channel* c = Find(channel);
    return c ? c->volume : 0.0f;
}

}  // namespace engine
