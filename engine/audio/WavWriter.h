// engine/audio/WavWriter.h — a clip as a WAV file (16-bit PCM, mono), for listening to
// the synthesised sounds outside the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
    // False (and nothing half-written left behind) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path);
};

}  // namespace engine
