/*
 * Pairs a texture with a framebuffer object, so that drawing lands in the texture and can be read
 * back. Framebuffer name 0 means the window, so Bind reaches the texture only after Create has
 * succeeded. Create and the destructor both release earlier GL objects through Destroy.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GlRenderer.h"

namespace engine {

RenderTarget::~RenderTarget() { Destroy(); }

bool RenderTarget::Create(int width, int height, std::string& error) {
    Destroy();
    GLint maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // The tighter of the two limits wins. If the driver reports no renderbuffer limit, 2048 is
    // used, so a texture limit of 4096 would then allow only 2048 a side.
    const int limit = std::min(Texture::MaxSize(), maxRenderbuffer > 0 ? maxRenderbuffer : 2048);
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        error = "an offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside what this GPU allows (1.." + std::to_string(limit) + " a side)";
        return false;
    }
    if (!colour_.Create(width, height, TextureFormat::Rgba, nullptr, false)) {
        error = "the GPU refused a " + std::to_string(width) + "x" + std::to_string(height) +
                " texture";
        return false;
    }
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.id(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinding before the status is examined leaves the window's framebuffer bound on failure and
    // success alike.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fb);
        colour_.Destroy();
        error = "the GPU cannot render into an RGBA texture (framebuffer status " +
                std::to_string(status) + ")";
        return false;
    }
    framebuffer_ = fb;
    return true;
}

void RenderTarget::Destroy() {
    if (framebuffer_ != 0) {
        const GLuint fb = framebuffer_;
        glDeleteFramebuffers(1, &fb);
    }
    framebuffer_ = 0;
    colour_.Destroy();
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void RenderTarget::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    // Without this check Bind would select framebuffer 0, and the pixels would come from the
    // window.
    if (framebuffer_ == 0) return {};
    Bind();
    std::vector<std::uint8_t> pixels = GlRenderer::ReadPixels(width(), height());
    return pixels;
}

}  // namespace engine
