/*
 * Writes the clips of a sound library to a folder as WAV files, under names derived from the clip
 * names. A clip that cannot be written is reported on stderr and left out of the returned count,
 * and the rest still go ahead.
 */
#include "engine/audio/SoundExport.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavWriter.h"

namespace engine {

std::string SoundFileName(std::string_view clipName) {
    std::string name;
    for (const char c : clipName) {
        // Works byte by byte, so a character of several UTF-8 bytes becomes several underscores.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        name += safe ? c : '_';
    }
    return name.empty() ? "sound" : name;
}

int ExportSounds(const SoundLibrary& library, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot create the folder (%s)\n", dir.c_str(), ec.message().c_str());
        return 0;
    }
    int written = 0;
    std::set<std::string> used;
    for (const AudioClip& clip : library.clips()) {
        // Two names that sanitise alike ("a b", "a_b") must not overwrite each other.
        std::string base = SoundFileName(clip.name());
        // Suffixed names are checked as well: after "a b" and "a_b" have taken a_b and a_b_2, a
        // clip named "a_b_2" becomes a_b_2_2.
        for (int n = 2; used.contains(base); ++n) base = SoundFileName(clip.name()) + "_" + std::to_string(n);
        used.insert(base);
        const std::string path = (std::filesystem::path(dir) / (base + ".wav")).string();
        if (WavWriter::Write(clip, path)) {
            ++written;
        } else {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        }
    }
    return written;
}

}  // namespace engine
