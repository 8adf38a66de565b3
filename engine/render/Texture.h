// engine/render/Texture.h — a GL texture with a single owner.
//
// Two kinds are needed: RGBA pictures (the sprite atlas, stored premultiplied so linear
// filtering does not bleed dark fringes) and one-channel coverage masks (glyph pages,
// GL_ALPHA, which both GLES 2 and WebGL 1 accept without extensions).
#pragma once

#include <cstdint>

namespace engine {

enum class TextureFormat { Rgba, Alpha };

class Texture {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    // Creates (or re-creates) the texture; `pixels` may be null for a cleared texture.
    // Mipmaps are only made for power-of-two sizes (WebGL 1 allows no others), so icons
    // drawn far below their cell size stay smooth. Returns false when GL refuses (no
    // context, size above the driver's limit).
    bool Create(int width, int height, TextureFormat format, const std::uint8_t* pixels,
                bool linearFilter = true, bool mipmap = false);
    // Replaces a rectangle of texels; rows are tightly packed.
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);
    void Destroy();

    std::uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool valid() const { return id_ != 0; }

    // The largest texture side the current context allows.
    static int MaxSize();

private:
    std::uint32_t id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba;
};

}  // namespace engine
