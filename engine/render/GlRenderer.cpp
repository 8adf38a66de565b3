/*
 * Draws a DrawList through OpenGL ES 2. Init builds the shader program, two buffers and two white
 * 1×1 textures; Submit then uploads the whole list's vertices and indices once and walks its
 * batches in order, changing scissor and texture state only where it differs from what is already
 * set. SetAttributes points the shader at the vertices of the batch about to be drawn. A copy of
 * the last submitted list lets Submit return early, so Init and Shutdown, which replace or drop
 * the GL objects, also forget that frame.
 */
#include "engine/render/GlRenderer.h"

#include <cstddef>
#include <cstring>

#include "engine/render/Gl.h"

namespace engine {

namespace {

// Positions arrive in screen pixels (origin top-left, y down); everything else passes through to the fragment
// stage, which decides per pixel what the vertex's mode asks for.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec2 a_local;
attribute vec4 a_shape;
attribute float a_mode;
uniform vec2 u_viewport;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_local;
varying vec4 v_shape;
varying float v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_mode = a_mode;
    vec2 ndc = a_position / u_viewport * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// The rounded rectangle is a signed distance (negative inside) in screen pixels; its
// edge ramp is `softness` pixels wide, about one for a crisp anti-aliased edge and many for
// a shadow. Both atlases are sampled unconditionally and blended by mode, which keeps the
// texture reads out of divergent branches.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;
varying vec2 v_uv;
varying vec4 v_color;
varying vec2 v_local;
varying vec4 v_shape;
varying float v_mode;
void main() {
    vec4 texel = texture2D(u_sprites, v_uv);
    float glyph = texture2D(u_glyphs, v_uv).a;
    vec2 q = abs(v_local) - v_shape.xy + vec2(v_shape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    float soft = max(v_shape.w, 0.001);
    float coverage = 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d);
    float isSprite = step(0.5, v_mode) * (1.0 - step(1.5, v_mode));
    float isGlyph = step(1.5, v_mode);
    vec4 c = v_color * mix(vec4(1.0), texel, isSprite);
    gl_FragColor = c * mix(coverage, glyph, isGlyph);
}
)";

// Rebases the attributes on a batch's first vertex, because its 16-bit indices count from there
// and GLES 2 has no draw call that takes a base vertex. With 48-byte vertices, baseVertex 100
// starts the offsets at byte 4800. The vertex buffer must already be bound: glVertexAttribPointer
// records the buffer bound at that moment and treats the pointer as a byte offset into it.
void SetAttributes(std::uint32_t baseVertex) {
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    const std::size_t base = static_cast<std::size_t>(baseVertex) * sizeof(DrawVertex);
    const auto at = [base](std::size_t offset) {
        return reinterpret_cast<const void*>(base + offset);
    };
    glVertexAttribPointer(GlRenderer::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, x)));
    glVertexAttribPointer(GlRenderer::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, u)));
    // GL_TRUE scales the bytes 0–255 to 0.0–1.0, the range the shader multiplies with.
    glVertexAttribPointer(GlRenderer::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(DrawVertex, r)));
    glVertexAttribPointer(GlRenderer::kLocal, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, localX)));
    // Four floats starting at halfWidth also take in halfHeight, radius and softness, so those
    // fields must stay adjacent and in this order; the shader reads them as a_shape.xyzw.
    glVertexAttribPointer(GlRenderer::kShape, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, halfWidth)));
    glVertexAttribPointer(GlRenderer::kMode, 1, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(DrawVertex, mode)));
}

}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

bool GlRenderer::Init(std::string& error) {
    // Releasing first lets Init run again without leaking the earlier buffers.
    Shutdown();
    if (!program_.Build(kVertexShader, kFragmentShader,
                        {{kPosition, "a_position"},
                         {kUv, "a_uv"},
                         {kColor, "a_color"},
                         {kLocal, "a_local"},
                         {kShape, "a_shape"},
                         {kMode, "a_mode"}},
                        error)) {
        return false;
    }
    // glUniform1i writes to the program in use, so Use must come first. The program keeps its
    // sampler units, so Submit need not set them again.
    program_.Use();
    glUniform1i(program_.Uniform("u_sprites"), 0);
    glUniform1i(program_.Uniform("u_glyphs"), 1);
    viewportUniform_ = program_.Uniform("u_viewport");
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    const std::uint8_t white[4] = {255, 255, 255, 255};
    whiteRgba_.Create(1, 1, TextureFormat::Rgba, white, false);
    whiteAlpha_.Create(1, 1, TextureFormat::Alpha, white, false);
    haveLast_ = false;
    return true;
}

// May run more than once: the buffer names are zeroed after deletion, so the destructor following
// an explicit Shutdown does not delete them again.
void GlRenderer::Shutdown() {
    if (vertexBuffer_ != 0 || indexBuffer_ != 0) {
        const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
        glDeleteBuffers(2, buffers);
    }
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    whiteRgba_.Destroy();
    whiteAlpha_.Destroy();
    program_.Destroy();
    haveLast_ = false;
}

RenderStats GlRenderer::Submit(const DrawList& list, const Color& clearColor, bool allowReuse) {
    RenderStats stats;
    // Set before the reuse test, so a reused frame still reports its batch count, while drawCalls
    // counts only batches actually sent.
    stats.batches = static_cast<int>(list.batches().size());
    if (allowReuse && haveLast_ && lastClear_ == clearColor && list.SameAs(last_)) {
        stats.reused = true;
        return stats;
    }
    const int w = list.framebufferWidth();
    const int h = list.framebufferHeight();
    glViewport(0, 0, w, h);
    // glClear obeys the scissor test, so a scissor left on would keep part of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (ready() && !list.batches().empty()) {
        program_.Use();
        glUniform2f(viewportUniform_, static_cast<float>(w), static_cast<float>(h));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Vertex colours arrive premultiplied, so the source is added at full weight; GL_SRC_ALPHA
        // here would apply alpha twice.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.vertices().size() * sizeof(DrawVertex)),
                     list.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint16_t)),
                     list.indices().data(), GL_STREAM_DRAW);
        // Relies on the Attribute values running from kPosition to kMode without gaps.
        for (GLuint a = kPosition; a <= kMode; ++a) glEnableVertexAttribArray(a);

        bool scissorOn = false;
        ClipRect scissor;
        GLuint boundSprite = 0, boundGlyph = 0;
        // Makes the first drawn batch bind both textures, and set its rectangle if clipped,
        // whatever the starting values above happen to equal.
        bool first = true;
        for (const DrawBatch& b : list.batches()) {
            if (b.indexCount == 0) continue;
            if (b.clipped != scissorOn) {
                if (b.clipped) glEnable(GL_SCISSOR_TEST);
                else glDisable(GL_SCISSOR_TEST);
                scissorOn = b.clipped;
            }
            if (b.clipped && (first || !(b.clip == scissor))) {
                // GL measures the scissor from the bottom edge: in a framebuffer 600 pixels high,
                // a clip at y 100 with height 50 starts at 600 - 100 - 50 = 450.
                glScissor(b.clip.x, h - b.clip.y - b.clip.height, b.clip.width, b.clip.height);
                scissor = b.clip;
            }
            const GLuint sprite = b.spriteTexture != 0 ? b.spriteTexture : whiteRgba_.id();
            const GLuint glyph = b.glyphTexture != 0 ? b.glyphTexture : whiteAlpha_.id();
            if (first || sprite != boundSprite) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, sprite);
                boundSprite = sprite;
            }
            if (first || glyph != boundGlyph) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, glyph);
                boundGlyph = glyph;
            }
            SetAttributes(b.baseVertex);
            // The last argument is a byte offset into the bound index buffer, so firstIndex 6
            // becomes byte 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) *
                                                         sizeof(std::uint16_t)));
            ++stats.drawCalls;
            stats.vertices += b.vertexCount;
            stats.indices += b.indexCount;
            first = false;
        }
        for (GLuint a = kPosition; a <= kMode; ++a) glDisableVertexAttribArray(a);
        glDisable(GL_SCISSOR_TEST);
        // Leaves unit 0 active, so a later glBindTexture without its own glActiveTexture does not
        // land on unit 1.
        glActiveTexture(GL_TEXTURE0);
    }
    // A full copy, so the caller may clear and refill its own list before the next comparison.
    last_ = list;
    lastClear_ = clearColor;
    haveLast_ = true;
    return stats;
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // Row 0 of the result is the last row GL returned: with height 3, rows 0, 1, 2 come from 2, 1,
    // 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return topDown;
}

}  // namespace engine
