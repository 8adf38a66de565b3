// engine/render/GlRenderer.h — sends a DrawList to the GPU with the interface shader.
//
// One program, one streamed vertex buffer and one streamed index buffer; each batch is a
// scissor state, two texture bindings and one glDrawElements. The renderer keeps a copy of
// the last list it drew: when the next one is the same and the caller allows it, nothing
// is sent at all and the picture already on screen stands (an idle frame costs a memcmp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer();

    // Needs a current GLES 2 / WebGL 1 context. False with `error` set when the shader
    // does not build.
    bool Init(std::string& error);
    bool ready() const { return program_.valid(); }
    // Releases GL objects while the context is still current.
    void Shutdown();

    // Clears the framebuffer to `clearColor` and draws the list. With allowReuse, a list
    // identical to the previous one (and the same clear colour) is not drawn again and the
    // stats say `reused`.
    RenderStats Submit(const DrawList& list, const Color& clearColor, bool allowReuse);
    // Forgets the previous frame so the next Submit draws (window exposed, atlas changed).
    void Invalidate() { haveLast_ = false; }

    // The framebuffer's pixels, RGBA, top row first (GL reads bottom-up; this flips).
    static std::vector<std::uint8_t> ReadPixels(int width, int height);

    // The vertex attribute locations the shader is linked with.
    enum Attribute : std::uint32_t { kPosition = 0, kUv, kColor, kLocal, kShape, kMode };

private:
    ShaderProgram program_;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    int viewportUniform_ = -1;
    // Bound where a batch needs no atlas, so no sampler ever reads "no texture".
    Texture whiteRgba_;
    Texture whiteAlpha_;
    DrawList last_;
    Color lastClear_;
    bool haveLast_ = false;
};

}  // namespace engine
