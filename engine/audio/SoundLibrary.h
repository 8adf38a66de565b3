// engine/audio/SoundLibrary.h — every clip of the game, synthesised once from
// content/sounds.json and found by name.
//
// Every clip is levelled by loudness: the file's "loudness" names the RMS that effects,
// ambience loops and tunes are brought to, unless an entry sets its own level.
//
// Where the program has one thread (the web build), making every clip at once would hold
// up the start by a few hundred milliseconds, nearly all of it the tunes and the ambience
// loops, and in a browser the first frames run before its compiler has optimised the
// code. There the load only reads the recipes and leaves every clip pending; ContinueAll
// makes them over the next frames, a few milliseconds a frame, in the file's order (the
// short effects first: they are ready within a few frames). A clip is made the moment
// something reads its samples, and the OpenAL backend waits for a pending tune instead
// of reading it early. Where there are threads, the load makes every clip at once,
// spread over the cores.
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
    enum class Making { AllNow, AfterTheLoad };
    // One thread: after the load. Threads: everything now.
    static const Making kDefaultMaking;

    SoundLibrary() = default;
    ~SoundLibrary();
    SoundLibrary(SoundLibrary&& other) noexcept;
    SoundLibrary& operator=(SoundLibrary&& other) noexcept;
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Replaces the library with the sounds of the file. False when the file as a whole
    // could not be used.
    bool Load(const std::string& path, Making making = kDefaultMaking);
    // The same for text already read; `fileLabel` names it in messages.
    bool LoadText(std::string_view text, const std::string& fileLabel, Making making = kDefaultMaking);

    // Works on this library's pending clips for about `seconds`, the first in the file
    // first; true while some remain. Const: the clips are made, not changed, and the game
    // keeps its library const.
    bool Continue(double seconds) const;
    // The same over every library of the process; the host calls it once a frame.
    static bool ContinueAll(double seconds);
    std::size_t pendingCount() const;
    // sounds.json in the content folder the program runs with.
    static std::string ShippedPath();
    // Every problem the text has, as Load would report it, without making a clip or
    // writing a line: the check of the content before the game starts.
    static std::vector<std::string> Check(std::string_view text, const std::string& fileLabel);

    // The clip, or nullptr when the library has none of that name. Pointers stay valid
    // until the next Load.
    const AudioClip* Find(std::string_view name) const;
    // In the order of the file.
    const std::vector<AudioClip>& clips() const { return clips_; }
    const std::vector<std::string>& problems() const { return problems_; }

    // Time the last load spent synthesising (the pending clips not counted), and the
    // memory the samples take (the pending clips counted as made, which makes them).
    double synthesisSeconds() const { return synthesisSeconds_; }
    std::size_t sampleBytes() const;

private:
    void Report(std::string text);
    // Reads the recipes and reports their problems; makes the clips unless `make` is false.
    bool Read(std::string_view text, const std::string& fileLabel, Making making, bool make);
    void Register() const;
    void Unregister() const;

    std::vector<AudioClip> clips_;
    std::map<std::string, std::size_t, std::less<>> index_;
    std::vector<std::string> problems_;
    double synthesisSeconds_ = 0.0;
    mutable double laterSeconds_ = 0.0;  // spent on pending clips so far
    mutable double longestSlice_ = 0.0;
    bool quiet_ = false;  // problems are kept, not written to stderr
};

}  // namespace engine
