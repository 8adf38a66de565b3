/*
 * Lays a clip out in memory as a complete WAV file, a 44-byte header followed by the samples, and
 * saves those bytes to disk.
 */
#include "engine/audio/WavWriter.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Shifting the value, not copying its memory, puts the low byte first on a machine of either byte
// order: 0x01020304 is stored as 04 03 02 01.
void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

// A tag is four letters; the fifth element is the string's terminator, which is not stored.
void PutTag(std::uint8_t* at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(tag[i]);
}

}  // namespace

std::vector<std::uint8_t> WavWriter::Encode(const AudioClip& clip) {
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.sampleCount() * 2);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    std::uint8_t* h = out.data();
    PutTag(h, "RIFF");
    // The size here leaves out the tag and the size field themselves, hence 44 - 8 = 36: 100
    // samples give 200 data bytes, 236 here and 244 bytes in all.
    Put32(h + 4, 36 + dataBytes);
    PutTag(h + 8, "WAVE");
    PutTag(h + 12, "fmt ");
    Put32(h + 16, 16);        // size of the format chunk
    Put16(h + 20, 1);         // PCM
    Put16(h + 22, 1);         // mono
    Put32(h + 24, rate);
    Put32(h + 28, rate * 2);  // bytes per second
    Put16(h + 32, 2);         // bytes per frame
    Put16(h + 34, 16);        // bits per sample
    PutTag(h + 36, "data");
    Put32(h + 40, dataBytes);
    std::uint8_t* at = h + 44;
    for (const std::int16_t s : clip.samples()) {
        Put16(at, static_cast<std::uint16_t>(s));
        at += 2;
    }
    return out;
}

bool WavWriter::Write(const AudioClip& clip, const std::string& path) {
    const std::vector<std::uint8_t> bytes = Encode(clip);
    {
        // The inner scope closes the stream before the path is removed below.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (file) return true;
    }
    std::remove(path.c_str());
    return false;
}

}  // namespace engine
