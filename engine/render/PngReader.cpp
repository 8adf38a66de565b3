/*
 * Decodes pictures with stb_image and can premultiply them. Read does not premultiply, so a caller
 * that needs it runs Premultiply afterwards, and only once, since a second pass would darken
 * translucent pixels again.
 */
#include "engine/render/PngReader.h"

#include <cstring>

// Only the decoder is compiled here: the text code owns stb_truetype's implementation and
// PngWriter owns the writer's.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace engine {

bool PngReader::Read(const std::string& path, RgbaPixels& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output, so the copy below is right whatever `channels` reports.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* why = stbi_failure_reason();
        error = path + ": " + (why ? why : "cannot decode");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(out.pixels.data(), data, out.pixels.size());
    stbi_image_free(data);
    return true;
}

void PngReader::Premultiply(RgbaPixels& picture) {
    std::uint8_t* p = picture.pixels.data();
    const std::size_t n = picture.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        p[0] = static_cast<std::uint8_t>((p[0] * a + 127) / 255);
        p[1] = static_cast<std::uint8_t>((p[1] * a + 127) / 255);
        p[2] = static_cast<std::uint8_t>((p[2] * a + 127) / 255);
    }
}

}  // namespace engine
