// engine/core/Math.h — the small value types the whole engine speaks: 2D vectors,
// RGBA colours and 2D affine matrices.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Both members start at zero, and the same type serves as a point, a direction or a size. Equality
// is exact, with no tolerance for rounding.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product, as anchors and pivots scale a size.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped, so values outside 0..1 extrapolate: from (0, 0) to (10, 0), a t of 1.5
    // gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    float Length() const { return std::hypot(x, y); }
};

// The default is opaque white, which leaves the other colour unchanged in operator*. Channels are
// plain floats that these methods don't clamp, so sums and products may leave 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB with an optional alpha 0..1.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
        // Each shift brings one byte to the bottom, the mask isolates it and 255 maps to 1.
        // 0xFF8000 gives r = 1, g = 128/255 (about 0.502) and b = 0; bits above the low 24 are
        // ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing for anything else.
    static std::optional<Color> Parse(std::string_view text) {
        // The view is a by-value copy, so the caller's text is untouched. Just one '#' is dropped;
        // a second would fail as a digit.
        if (!text.empty() && text.front() == '#') text.remove_prefix(1);
        // Checking the length first means at most eight digits reach v, which is exactly its 32
        // bits.
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        std::uint32_t v = 0;
        for (const char ch : text) {
            int d = -1;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            if (d < 0) return std::nullopt;
            // Each digit moves the earlier ones up four bits: "1A" goes from 1 to 1 * 16 + 10 =
            // 26.
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        if (text.size() == 6) return Hex(v);
        // With eight digits red sits in the top byte and alpha in the lowest, so Hex, which reads
        // the low 24 bits as RGB, can't be used here.
        return Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    // (a, b) is where the x axis lands, (c, d) where the y axis lands, and (tx, ty) where the
    // origin lands. The defaults form the identity.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Identity() { return {}; }
    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise rotation in degrees about the axis out of the screen.
    static Affine2 RotateDegrees(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * rotation * scale, the usual transform order.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        Affine2 m = degrees == 0.0f ? Affine2{} : RotateDegrees(degrees);
        // Scaling the columns equals multiplying by a scale on the right, so points are scaled
        // before they are rotated. With t = (10, 0), 90 degrees and s = (2, 1), the point (1, 0)
        // becomes (2, 0), then (0, 2), then (10, 2).
        m.a *= s.x; m.b *= s.x; m.c *= s.y; m.d *= s.y;
        m.tx = t.x; m.ty = t.y;
        return m;
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves the translation out, as suits directions and offsets that have no position.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // The right-hand map applies first: Translate({10, 0}) * Scale({2, 2}) takes (1, 1) to (2, 2),
    // then to (12, 2).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // A degenerate map (a zero scale) inverts to the identity rather than to NaNs.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) return {};
        const float k = 1.0f / det;
        Affine2 r{d * k, -b * k, -c * k, a * k, 0, 0};
        // Needs the inverted linear part already in r, and picks the offset that sends (tx, ty)
        // back to the origin. For a scale of 2 with tx = 10, r.a is 0.5 and r.tx is -5.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979323846f; }
    // Column lengths are never negative, so a mirroring is lost here; the sign of Determinant()
    // still shows it.
    Vector2 Scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
};

}  // namespace engine
