/*
 * Owns one GL texture name together with its size and format. Create builds the texture from
 * scratch, Update overwrites part of it, and Destroy returns the object to its empty state, where
 * id_ is 0. Moving hands the name over, so just one object deletes it. The calls need a current GL
 * context, and Create and Update leave their texture bound.
 */
#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/Gl.h"

namespace engine {

namespace {

GLenum GlFormat(TextureFormat f) { return f == TextureFormat::Alpha ? GL_ALPHA : GL_RGBA; }

}  // namespace

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // Frees the texture held so far before its id is overwritten; the self-assignment test
        // keeps this from deleting the one being moved.
        Destroy();
        id_ = std::exchange(other.id_, 0);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        format_ = other.format_;
    }
    return *this;
}

Texture::~Texture() { Destroy(); }

bool Texture::Create(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                     bool linearFilter, bool mipmap) {
    // Runs before the size check, so a refused Create leaves the object empty rather than holding
    // the old picture.
    Destroy();
    if (width <= 0 || height <= 0 || width > MaxSize() || height > MaxSize()) return false;
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // not.
    const bool powerOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    const bool mipmapped = mipmap && powerOfTwo && pixels != nullptr;
    const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Non-power-of-two textures in GLES 2 / WebGL 1 must clamp and must not mipmap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum f = GlFormat(format);
    // Clears errors left by earlier calls, so the check after the upload speaks for the upload
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f), width, height, 0, f, GL_UNSIGNED_BYTE,
                 pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        return false;
    }
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    id_ = id;
    width_ = width;
    height_ = height;
    format_ = format;
    return true;
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // Empty, null or out-of-bounds requests are dropped without a report.
    if (id_ == 0 || width <= 0 || height <= 0 || pixels == nullptr) return;
    if (x < 0 || y < 0 || x + width > width_ || y + height > height_) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum f = GlFormat(format_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, f, GL_UNSIGNED_BYTE, pixels);
}

void Texture::Destroy() {
    if (id_ != 0) {
        const GLuint id = id_;
        glDeleteTextures(1, &id);
    }
    id_ = 0;
    width_ = 0;
    height_ = 0;
}

int Texture::MaxSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    // The fallback applies when the query leaves no usable number.
    return size > 0 ? size : 2048;
}

}  // namespace engine
