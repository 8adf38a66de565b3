/*
 * Plays clips through OpenAL. Each channel has a source of its own for its main clip, while
 * one-shots of all channels share a pool of voices made at the start. Samples are uploaded at
 * first use and the AL buffer is then shared by clip id. A clip that is still pending is not
 * attached: the channel waits, calls such as Play and SetTime only note what was asked, and
 * Advance attaches the clip and starts it. So a waiting channel is heard only if Advance keeps
 * being called for it.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

struct OpenAlBackend::State {
    struct Channel {
        ALuint source = 0;  // 0: AL had no source to give; the channel stays silent
        // Not owned: Play, SetTime and Advance read through it, so the clip has to live as long as
        // it is set here.
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        float startAt = 0.0f;  // where the next Play from stopped begins
        // The clip is still being made (the sound library makes long clips over the
        // frames after the start): it is attached once made, and played then if asked.
        bool waiting = false;
        // Set by Play and cleared by Pause, Stop or a new clip; until the clip is made, IsPlaying
        // answers with it.
        bool playWhenMade = false;
    };
    struct Voice {
        ALuint source = 0;
        AudioChannel owner = 0;  // 0: nobody's (its channel has gone) or free
        // Kept so that SetVolume can work out the gain again while the one-shot sounds.
        float scale = 1.0f;
        // A serial number taken from oneShots, not a time: the lowest is the oldest.
        std::uint64_t started = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<AudioChannel, Channel> channels;
    std::vector<Voice> voices;
    // Entries stay until the backend is destroyed, so an id must go on meaning the same samples.
    std::unordered_map<std::uint64_t, ALuint> buffers;  // by clip id
    AudioChannel next = 0;
    std::uint64_t oneShots = 0;

    // A channel without a source is treated like an unknown one, so callers have just the null
    // case to handle.
    Channel* Find(AudioChannel c) {
        const auto it = channels.find(c);
        return it == channels.end() || it->second.source == 0 ? nullptr : &it->second;
    }
    const Channel* Find(AudioChannel c) const {
        const auto it = channels.find(c);
        return it == channels.end() || it->second.source == 0 ? nullptr : &it->second;
    }

    // A source that has never played reports AL_INITIAL, not AL_STOPPED, which is why callers
    // compare with playing and paused.
    static ALint StateOf(ALuint source) {
        ALint s = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &s);
        return s;
    }

    // The clip's AL buffer, uploaded the first time; 0 for a clip with nothing to play.
    ALuint Buffer(const AudioClip& clip) {
        if (clip.sampleCount() == 0) return 0;
        if (const auto it = buffers.find(clip.id()); it != buffers.end()) return it->second;
        // AL holds an error until it is read; one left by an earlier call would otherwise be taken
        // for a failure of alGenBuffers.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples().data(),
                     static_cast<ALsizei>(clip.sampleCount() * sizeof(std::int16_t)), clip.sampleRate());
        // A failed upload is not recorded, so the next use of the clip tries again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.id(), buffer);
        return buffer;
    }

    // The product is capped at 1: volume 0.5 with scale 0.5 gives 0.25, but 0.8 with 1.5 gives 1
    // and not 1.2.
    void VoiceGain(const Voice& v, float volume) const {
        alSourcef(v.source, AL_GAIN, std::min(1.0f, volume * v.scale));
    }
};

// Returns null when the device or its context fails, after releasing whatever had been opened.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        std::fprintf(stderr, "audio: no sound device could be opened; the game plays silently\n");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        std::fprintf(stderr, "audio: the sound device would not start; the game plays silently\n");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->device = device;
    state->context = context;
    for (std::size_t i = 0; i < kVoices; ++i) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        // AL may have fewer sources to give than kVoices; the pool is then smaller, and with none
        // at all PlayOneShot does nothing.
        if (alGetError() != AL_NO_ERROR) break;
        // Flat, mono and unpositioned: a phone speaker, not a 3D scene.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        state->voices.push_back({source, 0, 1.0f, 0});
    }
    return std::make_unique<OpenAlBackend>(Opened{}, std::move(state));
}

// Some backend is set either way, so the game runs on in silence without a sound device.
void OpenAlBackend::Install() {
    std::unique_ptr<OpenAlBackend> al = Open();
    if (al) {
        AudioBackend::Set(std::move(al));
    } else {
        AudioBackend::Set(std::make_unique<NullAudioBackend>());
    }
}

OpenAlBackend::OpenAlBackend(Opened, std::unique_ptr<State> state) : state_(std::move(state)) {}

// The order matters: AL will not delete a buffer that is still attached to a source, so the
// sources go first. The context is released before it is destroyed, and the device is closed last.
OpenAlBackend::~OpenAlBackend() {
    State& s = *state_;
    for (auto& [id, c] : s.channels) {
        if (c.source != 0) {
            alSourceStop(c.source);
            alDeleteSources(1, &c.source);
        }
    }
    for (State::Voice& v : s.voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [id, buffer] : s.buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
}

AudioChannel OpenAlBackend::CreateChannel() {
    State& s = *state_;
    ++s.next;
    // 0 marks a voice that belongs to nobody, so it is skipped as a channel number if the counter
    // wraps.
    if (s.next == 0) ++s.next;
    State::Channel c;
    alGetError();
    alGenSources(1, &c.source);
    if (alGetError() != AL_NO_ERROR) {
        std::fprintf(stderr, "audio: out of sound sources; one source stays silent\n");
        c.source = 0;
    } else {
        alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // Stored even without a source, so the caller still gets a distinct number that later calls
    // can take.
    s.channels[s.next] = c;
    return s.next;
}

void OpenAlBackend::DestroyChannel(AudioChannel channel) {
    State& s = *state_;
    const auto it = s.channels.find(channel);
    if (it == s.channels.end()) return;
    if (it->second.source != 0) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    s.channels.erase(it);
    // Its one-shots ring out (an "Ok" as the scene is rebuilt), answering to nobody now.
    for (State::Voice& v : s.voices) {
        if (v.owner == channel) v.owner = 0;
    }
}

void OpenAlBackend::SetClip(AudioChannel channel, const AudioClip* clip) {
    State::Channel* c = state_->Find(channel);
    if (!c) return;
    // AL refuses to change the buffer of a source that is playing or paused, so it is stopped
    // first. Volume and looping belong to the source and outlast the change of clip.
    alSourceStop(c->source);
    alSourcei(c->source, AL_BUFFER, 0);
    c->clip = clip;
    c->startAt = 0.0f;
    c->waiting = clip && clip->pending();
    c->playWhenMade = false;
    if (clip && !c->waiting) {
        if (const ALuint buffer = state_->Buffer(*clip)) alSourcei(c->source, AL_BUFFER, static_cast<ALint>(buffer));
    }
}

void OpenAlBackend::SetVolume(AudioChannel channel, float volume) {
    State& s = *state_;
    State::Channel* c = s.Find(channel);
    if (!c) return;
    c->volume = volume;
    alSourcef(c->source, AL_GAIN, volume);
    // One-shots already sounding follow the channel's new volume, each with its own scale.
    for (const State::Voice& v : s.voices) {
        if (v.owner == channel) s.VoiceGain(v, volume);
    }
}

void OpenAlBackend::SetLoop(AudioChannel channel, bool loop) {
    if (State::Channel* c = state_->Find(channel)) alSourcei(c->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Play(AudioChannel channel) {
    State::Channel* c = state_->Find(channel);
    if (c && c->waiting) {
        c->playWhenMade = true;
        return;
    }
    if (!c || !c->clip || c->clip->sampleCount() == 0) return;
    const ALint now = State::StateOf(c->source);
    // The noted position counts only for a start from stopped; a paused source has to go on from
    // where it was.
    if (now != AL_PAUSED && now != AL_PLAYING && c->startAt > 0.0f) {
        alSourcef(c->source, AL_SEC_OFFSET, c->startAt);
    }
    // Good for one start: the next Play from stopped begins at 0 unless SetTime is called again.
    c->startAt = 0.0f;
    // AL itself resumes a paused source and restarts a playing one.
    alSourcePlay(c->source);
}

// On a waiting channel this withdraws the request to play but keeps the start position. One-shots
// are left sounding, unlike in Stop.
void OpenAlBackend::Pause(AudioChannel channel) {
    State::Channel* c = state_->Find(channel);
    if (c) c->playWhenMade = false;
    if (c && State::StateOf(c->source) == AL_PLAYING) alSourcePause(c->source);
}

void OpenAlBackend::Stop(AudioChannel channel) {
    State& s = *state_;
    State::Channel* c = s.Find(channel);
    if (!c) return;
    alSourceStop(c->source);
    alSourceRewind(c->source);
    c->startAt = 0.0f;
    c->playWhenMade = false;
    for (State::Voice& v : s.voices) {
        if (v.owner == channel) {
            alSourceStop(v.source);
            v.owner = 0;
        }
    }
}

bool OpenAlBackend::IsPlaying(AudioChannel channel) const {
    const State::Channel* c = state_->Find(channel);
    if (c && c->waiting) return c->playWhenMade;
    return c && State::StateOf(c->source) == AL_PLAYING;
}

bool OpenAlBackend::IsPaused(AudioChannel channel) const {
    const State::Channel* c = state_->Find(channel);
    return c && State::StateOf(c->source) == AL_PAUSED;
}

// AL's own offset counts while the source is playing or paused. Otherwise the answer is the noted
// start, so a SetTime made before Play reads back.
float OpenAlBackend::Time(AudioChannel channel) const {
    const State::Channel* c = state_->Find(channel);
    if (!c) return 0.0f;
    if (c->waiting) return c->startAt;
    const ALint now = State::StateOf(c->source);
    if (now != AL_PLAYING && now != AL_PAUSED) return c->startAt;
    ALfloat seconds = 0.0f;
    alGetSourcef(c->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetTime(AudioChannel channel, float seconds) {
    State::Channel* c = state_->Find(channel);
    if (!c || !c->clip) return;
    if (c->waiting) {
        c->startAt = std::max(0.0f, seconds);  // held to the clip's length once it is made
        return;
    }
    // With a clip of 3 seconds, 5 becomes 3 and -1 becomes 0; NaN fails the comparison and also
    // gives 0.
    const float t = seconds >= 0.0f ? std::min(seconds, c->clip->length()) : 0.0f;
    const ALint now = State::StateOf(c->source);
    if (now == AL_PLAYING || now == AL_PAUSED) {
        alSourcef(c->source, AL_SEC_OFFSET, t);
    } else {
        c->startAt = t;
    }
}

void OpenAlBackend::PlayOneShot(AudioChannel channel, const AudioClip& clip, float volumeScale) {
    State& s = *state_;
    const State::Channel* c = s.Find(channel);
    if (!c || s.voices.empty()) return;
    const ALuint buffer = s.Buffer(clip);
    if (buffer == 0) return;
    // A free voice, or else the one that has sounded longest.
    State::Voice* voice = nullptr;
    for (State::Voice& v : s.voices) {
        // A voice whose sound has ended counts as free even though its owner is still set.
        if (State::StateOf(v.source) != AL_PLAYING) {
            voice = &v;
            break;
        }
        // With all voices playing and started at 7, 5 and 9, the one with 5 is cut off.
        if (!voice || v.started < voice->started) voice = &v;
    }
    alSourceStop(voice->source);
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    // Replaces the former owner, so that channel's Stop and SetVolume no longer touch this voice.
    voice->owner = channel;
    voice->scale = volumeScale;
    voice->started = ++s.oneShots;
    // Set before playing, or the sound would begin with the gain of the voice's previous one-shot.
    s.VoiceGain(*voice, c->volume);
    alSourcePlay(voice->source);
}

std::size_t OpenAlBackend::PlayingOneShots(AudioChannel channel) const {
    std::size_t n = 0;
    for (const State::Voice& v : state_->voices) {
        // Both tests are needed, since the owner stays set after a one-shot has run out.
        n += v.owner == channel && State::StateOf(v.source) == AL_PLAYING;
    }
    return n;
}

// Does its work once per waiting clip, on the first call after the clip is made. The clip is not
// null here, because SetClip sets waiting only with a clip.
void OpenAlBackend::Advance(AudioChannel channel, float /*dt*/) {
    State::Channel* c = state_->Find(channel);
    if (!c || !c->waiting || c->clip->pending()) return;
    // Must come before Play below, which would otherwise see a waiting channel, note the request
    // again and start nothing.
    c->waiting = false;
    if (const ALuint buffer = state_->Buffer(*c->clip)) {
        alSourcei(c->source, AL_BUFFER, static_cast<ALint>(buffer));
        if (c->playWhenMade) {
            // The length was not yet known in SetTime: a start of 40 seconds in a clip that turns
            // out to last 30 becomes 30.
            c->startAt = std::min(c->startAt, c->clip->length());
            Play(channel);
        }
    }
    c->playWhenMade = false;
}

}  // namespace engine
