// engine/audio/SoundLibrary.h — every clip of the game, synthesised once from
// content/sounds.json and found by name.
//
// The file is outside input. A file that is missing or not JSON leaves the library
// empty; an entry that cannot be used becomes silence of its length (or a sensible one),
// so the sound that should play there simply does not. Each problem is one line on
// stderr naming the file and the entry, and is kept in problems().
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundLibrary {
public:
    SoundLibrary() = default;
    SoundLibrary(SoundLibrary&&) noexcept = default;
    SoundLibrary& operator=(SoundLibrary&&) noexcept = default;
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Replaces the library with the sounds of the file. False when the file as a whole
    // could not be used.
    bool Load(const std::string& path);
    // The same for text already read; `fileLabel` names it in messages.
    bool LoadText(std::string_view text, const std::string& fileLabel);
    // sounds.json in the content folder the program runs with.
    static std::string ShippedPath();

    // The clip, or nullptr when the library has none of that name. Pointers stay valid
    // until the next Load.
    const AudioClip* Find(std::string_view name) const;
    // In the order of the file.
    const std::vector<AudioClip>& clips() const { return clips_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Time the last load spent synthesising, and the memory its samples take.
    double synthesisSeconds() const { return synthesisSeconds_; }
    std::size_t sampleBytes() const;

private:
    void Report(std::string text);

    std::vector<AudioClip> clips_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<std::string> problems_;
    double synthesisSeconds_ = 0.0;
};

}  // namespace engine
