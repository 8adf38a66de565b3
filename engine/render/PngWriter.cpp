/*
 * Checks that the pixel data fits the stated size, then writes it as a PNG through
 * stb_image_write, with or without the alpha channel.
 */
#include "engine/render/PngWriter.h"

#include <vector>

// The text code compiles stb_truetype; only the image writer is compiled here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height,
                      std::span<const std::uint8_t> rgba, bool dropAlpha, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "empty picture";
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The writer gets a bare pointer and would read past a short span, so the size must match
    // exactly.
    if (rgba.size() != pixels * 4) {
        error = "pixel data does not match " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    int ok = 0;
    if (dropAlpha) {
        // Colours are copied as they stand, neither blended nor divided by alpha.
        std::vector<std::uint8_t> rgb(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            rgb[i * 3 + 0] = rgba[i * 4 + 0];
            rgb[i * 3 + 1] = rgba[i * 4 + 1];
            rgb[i * 3 + 2] = rgba[i * 4 + 2];
        }
        // The last argument is the row stride in bytes; rows are tightly packed.
        ok = stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
    } else {
        ok = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    }
    if (ok == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
