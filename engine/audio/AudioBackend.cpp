#include "engine/audio/AudioBackend.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

// Plain data that outlives every other static: a source destroyed after the backend
// (at the very end of the program) sees the generation moved on and leaves it alone.
constinit std::uint64_t generation = 1;

struct Installed {
    std::unique_ptr<AudioBackend> backend;
    ~Installed() {
        backend.reset();
        ++generation;
    }
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
    Current().backend = std::move(backend);
    ++generation;
}

AudioBackend& AudioBackend::Get() {
    Installed& i = Current();
    if (!i.backend) i.backend = std::make_unique<NullAudioBackend>();
    return *i.backend;
}

std::uint64_t AudioBackend::Generation() { return generation; }

void AudioBackend::RecordPlayed(const std::string& clipName) {
    if (played_.size() >= kMaxRecorded) played_.pop_front();
    played_.push_back(clipName);
}

std::vector<std::string> AudioBackend::TakePlayedNames() {
    std::vector<std::string> names(std::make_move_iterator(played_.begin()), std::make_move_iterator(played_.end()));
    played_.clear();
    return names;
}

}  // namespace engine
