// engine/render/PngWriter.h — writes screenshots (and any other RGBA picture) as PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

class PngWriter {
public:
    // Writes `rgba` (width × height, top row first, four bytes a pixel). With dropAlpha the
    // file is RGB, which is what a screenshot of an opaque framebuffer should be. Returns
    // false, with `error` saying why, when the size does not match or the file cannot be
    // written.
    static bool Write(const std::string& path, int width, int height,
                      std::span<const std::uint8_t> rgba, bool dropAlpha, std::string& error);
};

}  // namespace engine
