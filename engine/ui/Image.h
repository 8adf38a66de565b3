// engine/ui/Image.h — a sprite or a procedural shape on a node's rectangle.
//
// With an empty sprite name the image is a plain colour rectangle, which the renderer can
// round (cornerRadius), shade (shadow) or fill with a vertical gradient; panels, bars,
// buttons and the clock dial are drawn that way so they stay sharp at any size. A sprite
// name refers to a cell of the sprite atlas.
//
// Fill. fillAmount (0..1) shows part of the image: Horizontal and Vertical cut the
// rectangle from the fill origin, Radial360 shows a pie sector that starts at the origin
// and turns clockwise or counter-clockwise. DrawRegion() and the radial angles below are
// what the renderer draws, so tests and renderer agree on the cut.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Horizontal fills use Left/Right, vertical ones Bottom/Top; an origin that does not suit
// the method counts as Left or Bottom. Radial fills start from any of the four directions
// (a clock-like sector starts at Top).
enum class FillOrigin { Left, Right, Bottom, Top };

struct ImageShadow {
    bool enabled = false;
    float blurRadius = 16.0f;            // canvas pixels
    Vector2 offset{0.0f, -6.0f};         // canvas pixels, y up
    Color color{0.0f, 0.0f, 0.0f, 0.25f};
};

struct ImageGradient {
    bool enabled = false;
    // The image's colour is the top colour; the bottom edge blends to this one.
    Color bottomColor = Color::White();
};

// The local rectangle to draw and the part of the sprite (0..1, y up) it shows.
struct ImageRegion {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

class Image : public Graphic {
public:
    Image() : Graphic(ComponentKind::Image) {}

    std::string sprite;  // atlas cell name; empty = plain colour shape

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // radial fills only

    // Procedural shape options (sprites ignore cornerRadius and gradient).
    float cornerRadius = 0.0f;  // canvas pixels; 0 = square corners
    ImageShadow shadow;
    ImageGradient gradient;
    // Draws the sprite at its own aspect, centred in the rectangle, instead of stretching.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0 (nothing shown) rather than poisoning the renderer.
    void SetFillAmount(float amount);

    // The rectangle and sprite range to draw for a linear fill or no fill. spriteAspect is
    // the sprite's width / height (0 or less: unknown, so preserveAspect does nothing).
    // For Radial360 the whole (aspect-fitted) rectangle is returned; the renderer cuts the
    // sector with the two angles below.
    ImageRegion DrawRegion(float spriteAspect = 0.0f) const;

    // Radial fill: where the sector starts, in degrees counter-clockwise from +x (so Top
    // is 90), and its signed sweep (negative turns clockwise), fillAmount × 360 in size.
    float RadialStartDegrees() const;
    float RadialSweepDegrees() const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
