// engine/render/RenderTarget.h — an offscreen framebuffer of any size.
//
// Screenshots and window tests draw here rather than into the window: the size is exactly
// what was asked for whatever the screen is, and the pixels are defined even when the
// window is hidden (a hidden window's own framebuffer may not be).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // Needs a current context. False with `error` set when the size is too large or the
    // driver cannot render to an RGBA texture.
    bool Create(int width, int height, std::string& error);
    void Destroy();

    // Draws go here until Unbind (back to the window's framebuffer).
    void Bind() const;
    static void Unbind();

    int width() const { return colour_.width(); }
    int height() const { return colour_.height(); }
    // RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    Texture colour_;
    std::uint32_t framebuffer_ = 0;
};

}  // namespace engine
