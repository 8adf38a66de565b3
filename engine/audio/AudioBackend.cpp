#include "engine/audio/AudioBackend.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

struct Installed {
    std::unique_ptr<AudioBackend> backend;
    std::uint64_t generation = 1;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

void AudioBackend::Set(std::unique_ptr<AudioBackend> backend) {
    Installed& i = Current();
    i.backend = std::move(backend);
    ++i.generation;
}

AudioBackend& AudioBackend::Get() {
    Installed& i = Current();
    if (!i.backend) i.backend = std::make_unique<NullAudioBackend>();
    return *i.backend;
}

std::uint64_t AudioBackend::Generation() { return Current().generation; }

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
