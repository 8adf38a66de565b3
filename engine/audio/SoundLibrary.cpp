/*
 * Turns a JSON list of sound recipes into clips that are looked up by name. Read does the work for
 * Load, LoadText and Check: it parses, reports problems, picks the usable names, then renders
 * clips at once or wraps them as pending jobs. Pending clips are finished in slices by Continue
 * and ContinueAll, or in full by whatever reads their samples first. Libraries with pending clips
 * sit by address in one process-wide list without a lock, so loading, moving, continuing and
 * destroying libraries belong on one thread.
 */
#include "engine/audio/SoundLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/audio/SoundRecipeReader.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"

namespace engine {

namespace {

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(s));
    return text;
}

// Calls work(0..count-1), spread over the machine's cores where it has threads: the
// clips do not depend on each other, and the two tunes alone are most of the time.
template <class Work>
void RenderAll(std::size_t count, Work&& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    for (std::size_t i = 0; i < count; ++i) work(i);
#else
    // hardware_concurrency may answer 0 when it does not know, which the clamp turns into 1. With
    // 3 clips on 16 cores this gives 3 workers; with 20 clips, 8.
    const std::size_t workers = std::min<std::size_t>(count, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        // The shared counter hands each index to exactly one worker, and a worker done with a
        // short clip simply takes the next, so one long tune does not hold up the rest.
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is itself a worker, in run() below.
    for (std::size_t t = 1; t < workers; ++t) {
        // A system that will not give us another thread just leaves more for this one.
        try {
            threads.emplace_back(run);
        } catch (const std::system_error&) {
            break;
        }
    }
    run();
    // The threads use next, count and work by reference, so they must all end before this returns.
    for (std::thread& t : threads) t.join();
#endif
}

// The libraries with pending clips, for ContinueAll.
std::vector<const SoundLibrary*>& WithPending() {
    static std::vector<const SoundLibrary*> libraries;
    return libraries;
}


}  // namespace

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without threads RenderAll would make every clip on the calling thread before the load returned,
// so here the default is to defer them.
const SoundLibrary::Making SoundLibrary::kDefaultMaking = Making::AfterTheLoad;
#else
const SoundLibrary::Making SoundLibrary::kDefaultMaking = Making::AllNow;
#endif

SoundLibrary::~SoundLibrary() { Unregister(); }

// The pending list holds addresses, so the old object's entry has to go and this one needs its
// own. Register comes after the clips have moved in, as it counts the pending ones among them.
SoundLibrary::SoundLibrary(SoundLibrary&& other) noexcept
    : clips_(std::move(other.clips_)),
      index_(std::move(other.index_)),
      problems_(std::move(other.problems_)),
      synthesisSeconds_(other.synthesisSeconds_),
      laterSeconds_(other.laterSeconds_),
      longestSlice_(other.longestSlice_) {
    other.Unregister();
    Register();
}

SoundLibrary& SoundLibrary::operator=(SoundLibrary&& other) noexcept {
    if (this != &other) {
        other.Unregister();
        clips_ = std::move(other.clips_);
        index_ = std::move(other.index_);
        problems_ = std::move(other.problems_);
        synthesisSeconds_ = other.synthesisSeconds_;
        laterSeconds_ = other.laterSeconds_;
        longestSlice_ = other.longestSlice_;
        Register();
    }
    return *this;
}

// Does nothing when no clip is pending or the library is already listed, so a library is never
// listed twice.
void SoundLibrary::Register() const {
    auto& all = WithPending();
    if (pendingCount() > 0 && std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SoundLibrary::Unregister() const {
    auto& all = WithPending();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::size_t SoundLibrary::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const AudioClip& c) { return c.pending(); }));
}

// Gives each pending clip in turn whatever is left of the budget: of 4 ms, if the first clip
// finishes after 3, the second gets about 1. The clock is read between clips only, so a slice can
// run over by the last piece of work. A budget of zero makes nothing and returns true if a clip is
// pending.
bool SoundLibrary::Continue(double seconds) const {
    const auto started = std::chrono::steady_clock::now();
    const auto until = started + std::chrono::duration<double>(seconds);
    bool left = false;
    for (const AudioClip& clip : clips_) {
        if (!clip.pending()) continue;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until) {
            left = true;
            break;
        }
        if (clip.MakeSome(std::chrono::duration<double>(until - now).count())) left = true;
    }
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    laterSeconds_ += spent;
    longestSlice_ = std::max(longestSlice_, spent);
    if (!left) {
        left = pendingCount() > 0;
        if (!left) {
            // Leaving the list is what stops ContinueAll from calling this library again.
            Unregister();
            std::printf("heatwave: the sounds were made after the start in %.1f ms of frame time, at most %.1f ms "
                        "in one frame\n",
                        laterSeconds_ * 1000.0, longestSlice_ * 1000.0);
        }
    }
    return left;
}

bool SoundLibrary::ContinueAll(double seconds) {
    // A copy, because a library that finishes inside Continue erases itself from the real list
    // during this loop.
    const std::vector<const SoundLibrary*> libraries = WithPending();
    if (libraries.empty()) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool left = false;
    for (const SoundLibrary* library : libraries) {
        const double room = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        // The call stands left of the || so that it is made even when an earlier library already
        // has work left. Once the shared time is used up, the remaining libraries are only asked
        // whether they have pending clips.
        left = (room > 0.0 ? library->Continue(room) : library->pendingCount() > 0) || left;
    }
    return left;
}

std::string SoundLibrary::ShippedPath() {
    const std::string folder = DataFiles::Folder("content");
    return (folder.empty() ? std::string("content") : folder) + "/sounds.json";
}

void SoundLibrary::Report(std::string text) {
    // Printed before the text is moved away below. A quiet library still records the problem.
    if (!quiet_) std::fprintf(stderr, "%s\n", text.c_str());
    problems_.push_back(std::move(text));
}

bool SoundLibrary::Load(const std::string& path, Making making) {
    const std::optional<std::string> text = DataFiles::ReadText(path);
    if (!text) {
        // A failed load leaves an empty library, not the previous sounds. The report has to follow
        // the clearing, or its own entry would be wiped.
        Unregister();
        clips_.clear();
        index_.clear();
        problems_.clear();
        Report(path + ": cannot be read; the game plays without sound");
        return false;
    }
    return LoadText(*text, path, making);
}

// Reads into a throwaway library and stops before any clip is made, so it costs no synthesis and
// leaves loaded sounds alone.
std::vector<std::string> SoundLibrary::Check(std::string_view text, const std::string& fileLabel) {
    SoundLibrary library;
    library.quiet_ = true;
    library.Read(text, fileLabel, Making::AllNow, false);
    return library.problems_;
}

bool SoundLibrary::LoadText(std::string_view text, const std::string& fileLabel, Making making) {
    return Read(text, fileLabel, making, true);
}

// False means no usable JSON or no list of sounds; a broken entry alone is reported and the result
// is still true. The old clips go first, so pointers from an earlier Find are invalid from here
// on, even if the read fails.
bool SoundLibrary::Read(std::string_view text, const std::string& fileLabel, Making making, bool make) {
    Unregister();
    clips_.clear();
    index_.clear();
    problems_.clear();
    synthesisSeconds_ = 0.0;
    laterSeconds_ = 0.0;
    longestSlice_ = 0.0;
    const auto started = std::chrono::steady_clock::now();

    JsonReader doc = JsonReader::Parse(text);
    if (!doc.Ok()) {
        Report(fileLabel + ": not usable JSON (" + doc.Error() + "); the game plays without sound");
        return false;
    }
    int sampleRate = 22050;
    doc.Read("sampleRate", sampleRate, 8000, 96000);
    LoudnessTargets targets;
    doc.Object("loudness", [&](JsonReader& l) {
        l.Read("effects", targets.effects, -60.0f, -3.0f);
        l.Read("loops", targets.loops, -60.0f, -3.0f);
        l.Read("music", targets.music, -60.0f, -3.0f);
    });
    for (const std::string& p : doc.Problems()) Report(fileLabel + ": " + p);
    // Problems up to this count are already reported. If it is 2 and the list then adds a third,
    // only index 2 is reported below.
    const std::size_t topProblems = doc.Problems().size();

    struct Entry {
        SoundRecipe recipe;
        // An entry that is not ok keeps its place and name, and becomes silence.
        bool ok = false;
        std::vector<std::string> problems;
        std::string path;
    };
    std::vector<Entry> entries;
    const bool listed = doc.Array("sounds", entries, [&](JsonReader& e, Entry& entry) {
        entry.path = e.Path();
        entry.ok = SoundRecipeReader::Read(e, sampleRate, targets, entry.recipe, entry.problems);
    });
    if (!listed) {
        if (doc.Problems().size() == topProblems) Report(fileLabel + ": no \"sounds\" list; the game plays without sound");
        for (std::size_t i = topProblems; i < doc.Problems().size(); ++i) Report(fileLabel + ": " + doc.Problems()[i]);
        return false;
    }

    // Which entries become clips, in the file's order.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.recipe.name.empty()) {
            Report(fileLabel + ": " + e.path + " has no name; skipped");
        } else if (index_.contains(e.recipe.name)) {
            Report(fileLabel + ": sound \"" + e.recipe.name + "\" (" + e.path + ") appears again; the first one is kept");
        } else {
            // The index stores the position in kept, which is also the position in clips_. Entries
            // A, nameless, B, A give kept {0, 2}, with A at 0 and B at 1.
            index_.emplace(e.recipe.name, kept.size());
            kept.push_back(i);
        }
    }

    if (!make) {
        for (const std::size_t i : kept) {
            const Entry& e = entries[i];
            if (e.ok) continue;
            std::string line = fileLabel + ": sound \"" + e.recipe.name + "\": ";
            for (std::size_t p = 0; p < e.problems.size(); ++p) line += (p ? "; " : "") + e.problems[p];
            Report(line);
        }
        return true;
    }

    // What is made now and what is left pending; the broken entries' silence costs nothing.
    const auto read = std::chrono::steady_clock::now();
    // Sized once up front, so the workers can each write their own slot without a lock.
    std::vector<AudioClip> made(kept.size());
    std::vector<std::size_t> now;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        Entry& e = entries[kept[k]];
        if (!e.ok || making == Making::AllNow) {
            now.push_back(k);
            continue;
        }
        // Name and rate are taken out before the recipe moves into the job. Later code reads only
        // the recipes of entries in now or not ok, which were never moved.
        std::string name = e.recipe.name;
        const int rate = e.recipe.sampleRate;
        // Both functions share the one job, so finish carries on from where the steps stopped; the
        // job is freed once the clip drops them.
        auto job = std::make_shared<Synthesizer::Job>(std::move(e.recipe));
        made[k] = AudioClip::Pending(
            std::move(name), rate, [job](double seconds) { return job->Step(seconds); },
            [job] { return AudioClip::Quantise(job->FinishSamples()); });
    }
    RenderAll(now.size(), [&](std::size_t i) {
        const std::size_t k = now[i];
        const Entry& e = entries[kept[k]];
        made[k] = e.ok ? Synthesizer::Render(e.recipe) : AudioClip::Silence(e.recipe.name, e.recipe.sampleRate, e.recipe.length);
    });
    // Reported after the workers have joined, since Report appends to problems_ without a lock;
    // this also keeps the file's order.
    for (const std::size_t i : kept) {
        const Entry& e = entries[i];
        if (e.ok) continue;
        std::string line = fileLabel + ": sound \"" + e.recipe.name + "\": ";
        for (std::size_t p = 0; p < e.problems.size(); ++p) line += (p ? "; " : "") + e.problems[p];
        Report(line + " — it plays as " + Seconds(e.recipe.length) + " s of silence");
    }
    // Has to come before Register, which looks for pending clips in clips_.
    clips_ = std::move(made);
    synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (making == Making::AfterTheLoad) {
        Register();
        const double readMs = std::chrono::duration<double, std::milli>(read - started).count();
        // synthesisSeconds_ runs from the start of the read, so the reading is subtracted: 12 ms
        // in all with 9 ms of reading prints 3 ms of making.
        std::printf("heatwave: sounds at the start: %.1f ms reading %zu recipes, %.1f ms making; the clips follow over "
                    "the next frames\n",
                    readMs, kept.size(), synthesisSeconds_ * 1000.0 - readMs);
    }
    return true;
}

// Null for an unknown name. The pointer leads into clips_, so it lasts until the next load or the
// end of the library.
const AudioClip* SoundLibrary::Find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &clips_[it->second];
}

std::size_t SoundLibrary::sampleBytes() const {
    std::size_t bytes = 0;
    // sampleCount reads the samples, so this finishes every pending clip on the spot. One second
    // at 22050 Hz counts as 44100 bytes.
    for (const AudioClip& c : clips_) bytes += c.sampleCount() * sizeof(std::int16_t);
    return bytes;
}

}  // namespace engine
