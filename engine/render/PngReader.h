// engine/render/PngReader.h — decodes picture files (PNG, and whatever else stb_image
// reads) into RGBA bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // four bytes a pixel, top row first
};

class PngReader {
public:
    // False, with `error` naming the file and the decoder's reason, when the file is
    // missing or damaged.
    static bool Read(const std::string& path, RgbaPixels& out, std::string& error);
    // Multiplies colour by alpha in place, which is how textures are kept so that linear
    // filtering and mipmaps do not darken the edges of transparent pictures.
    static void Premultiply(RgbaPixels& picture);
};

}  // namespace engine
