/*
 * Checks the way sound data travels from samples to WAV files on disk. One test encodes a small
 * clip and reads the bytes back through U32, U16 and Tag, so the header is compared field by field
 * with no WAV reader involved. Another pins how floats become 16-bit samples. The last loads a
 * small sound library from JSON text, exports it into a temporary directory and checks the file
 * names and one file's size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundExport.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/WavWriter.h"
#include "tests/engine/store/TempDirectory.h"

using namespace engine;

namespace {

// Assembles four little-endian bytes, lowest first. There is no bounds check, so at + 3 must lie
// inside b.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24));
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4); }

TEST(WavWriter, WritesA16BitMonoPcmFileTheSamplesSurvive) {
    const AudioClip clip("Tick", 44100, {0, 1, -1, 32767, -32767, 1234});
    const std::vector<std::uint8_t> b = WavWriter::Encode(clip);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u);       // PCM
    EXPECT_EQ(U16(b, 22), 1u);       // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes each.
    EXPECT_EQ(U32(b, 28), 88200u);
    EXPECT_EQ(U16(b, 32), 2u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(Tag(b, 36), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    for (std::size_t i = 0; i < clip.sampleCount(); ++i) {
        // The cast brings the sign back: -1 is stored as FF FF, read as 65535 and turned into -1
        // again.
        EXPECT_EQ(static_cast<std::int16_t>(U16(b, 44 + 2 * i)), clip.samples()[i]);
    }
}

TEST(AudioClip, QuantisingClampsAndTurnsNaNIntoSilence) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const AudioClip c = AudioClip::FromFloats("c", 8000, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f, nan, inf, -inf, 1e-6f});
    // Full scale is 32767 on both sides, so -3.0 stops at -32767, not -32768. 0.5 gives 16383.5,
    // which rounds to 16384, and 1e-6 gives about 0.03, which rounds to 0.
    EXPECT_EQ(c.samples(), (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 0, 32767, -32767, 0}));
    EXPECT_FLOAT_EQ(c.length(), 11.0f / 8000.0f);
    EXPECT_FLOAT_EQ(c.peak(), 1.0f);
    // Sharing a name and a rate is not enough to share an id.
    EXPECT_NE(c.id(), AudioClip::FromFloats("c", 8000, {}).id());
    const AudioClip quiet = AudioClip::Silence("q", 22050, 0.5f);
    EXPECT_EQ(quiet.sampleCount(), 11025u);
    EXPECT_EQ(quiet.peak(), 0.0f);
}

TEST(SoundExport, WritesEveryClipUnderASafeNameWithoutOverwriting) {
    struct Name {
        const char* clip;
        const char* file;
    };
    // Replacement goes byte by byte: the two Chinese characters take six UTF-8 bytes and become
    // six underscores.
    const Name names[] = {{"ButtonClick", "ButtonClick"}, {"a b/c", "a_b_c"}, {"../up", "___up"},
                          {"热浪", "______"},            {"", "sound"},        {"Type-1", "Type-1"}};
    for (const Name& n : names) EXPECT_EQ(SoundFileName(n.clip), n.file) << n.clip;

    SoundLibrary lib;
    ASSERT_TRUE(lib.LoadText(R"({"sounds": [
        {"name": "Blip", "length": 0.05, "voices": [{}]},
        {"name": "a b", "length": 0.05, "voices": [{}]},
        {"name": "a_b", "length": 0.1, "voices": [{}]}
    ]})",
                             "t.json"));
    storetest::TempDirectory dir;
    ASSERT_TRUE(dir.Ok());
    const std::string out = dir.File("sounds/deeper");
    // "a b" maps to a_b, which is also the third sound's own name, so that one moves on to a_b_2.
    EXPECT_EQ(ExportSounds(lib, out), 3);
    for (const char* f : {"Blip.wav", "a_b.wav", "a_b_2.wav"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / f)) << f;
    }
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(out) / "Blip.wav"),
              44u + 2u * lib.Find("Blip")->sampleCount());

    // A folder that cannot be made (a file is in the way) writes nothing.
    std::ofstream(dir.File("file")) << "x";
    EXPECT_EQ(ExportSounds(lib, dir.File("file/sub")), 0);
}

}  // namespace
