#include "engine/audio/SoundLibrary.h"

#include <chrono>
#include <cstdio>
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

}  // namespace

std::string SoundLibrary::ShippedPath() {
    const std::string folder = DataFiles::Folder("content");
    return (folder.empty() ? std::string("content") : folder) + "/sounds.json";
}

void SoundLibrary::Report(std::string text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    problems_.push_back(std::move(text));
}

bool SoundLibrary::Load(const std::string& path) {
    const std::optional<std::string> text = DataFiles::ReadText(path);
    if (!text) {
        clips_.clear();
        index_.clear();
        problems_.clear();
        Report(path + ": cannot be read; the game plays without sound");
        return false;
    }
    return LoadText(*text, path);
}

bool SoundLibrary::LoadText(std::string_view text, const std::string& fileLabel) {
    clips_.clear();
    index_.clear();
    problems_.clear();
    synthesisSeconds_ = 0.0;
    const auto started = std::chrono::steady_clock::now();

    JsonReader doc = JsonReader::Parse(text);
    if (!doc.Ok()) {
        Report(fileLabel + ": not usable JSON (" + doc.Error() + "); the game plays without sound");
        return false;
    }
    int sampleRate = 22050;
    doc.Read("sampleRate", sampleRate, 8000, 96000);
    for (const std::string& p : doc.Problems()) Report(fileLabel + ": " + p);
    const std::size_t topProblems = doc.Problems().size();

    struct Entry {
        SoundRecipe recipe;
        bool ok = false;
        std::vector<std::string> problems;
        std::string path;
    };
    std::vector<Entry> entries;
    const bool listed = doc.Array("sounds", entries, [&](JsonReader& e, Entry& entry) {
        entry.path = e.Path();
        entry.ok = SoundRecipeReader::Read(e, sampleRate, entry.recipe, entry.problems);
    });
    if (!listed) {
        if (doc.Problems().size() == topProblems) Report(fileLabel + ": no \"sounds\" list; the game plays without sound");
        for (std::size_t i = topProblems; i < doc.Problems().size(); ++i) Report(fileLabel + ": " + doc.Problems()[i]);
        return false;
    }

    clips_.reserve(entries.size());
    for (Entry& e : entries) {
        const std::string& name = e.recipe.name;
        if (name.empty()) {
            Report(fileLabel + ": " + e.path + " has no name; skipped");
            continue;
        }
        if (index_.contains(name)) {
            Report(fileLabel + ": sound \"" + name + "\" (" + e.path + ") appears again; the first one is kept");
            continue;
        }
        if (e.ok) {
            clips_.push_back(Synthesizer::Render(e.recipe));
        } else {
            std::string line = fileLabel + ": sound \"" + name + "\": ";
            for (std::size_t i = 0; i < e.problems.size(); ++i) line += (i ? "; " : "") + e.problems[i];
            Report(line + " — it plays as " + Seconds(e.recipe.length) + " s of silence");
            clips_.push_back(AudioClip::Silence(name, e.recipe.sampleRate, e.recipe.length));
        }
        index_.emplace(name, clips_.size() - 1);
    }
    synthesisSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &clips_[it->second];
}

std::size_t SoundLibrary::sampleBytes() const {
    std::size_t bytes = 0;
    for (const AudioClip& c : clips_) bytes += c.sampleCount() * sizeof(std::int16_t);
    return bytes;
}

}  // namespace engine
