/*
 * Works out which local rectangle and which part of the sprite an image shows, and the two angles
 * of a radial fill. The fill amount is limited when it is set, so the drawing methods use it
 * unchecked. A linear cut comes after the aspect fit and so trims the fitted sprite, not the
 * node's full rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN has to be caught first: its comparisons are all false, so std::clamp would hand it back
    // unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

ImageRegion Image::DrawRegion(float spriteAspect) const {
    ImageRegion r;
    r.min = node->rect.LocalMin();
    r.max = r.min + node->rect.Size();

    if (preserveAspect && !sprite.empty() && spriteAspect > 0.0f && std::isfinite(spriteAspect)) {
        const Vector2 size = r.max - r.min;
        if (size.x > 0.0f && size.y > 0.0f) {
            const Vector2 centre = (r.min + r.max) * 0.5f;
            Vector2 fitted = size;
            // A 200 × 100 rectangle with aspect 1 is too wide, so the width drops to 100 and 50
            // stays free on either side.
            if (size.x / size.y > spriteAspect) {
                fitted.x = size.y * spriteAspect;
            } else {
                fitted.y = size.x / spriteAspect;
            }
            r.min = centre - fitted * 0.5f;
            r.max = centre + fitted * 0.5f;
        }
    }

    const float k = fillAmount_;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float w = (r.max.x - r.min.x) * k;
            if (fillOrigin == FillOrigin::Right) {
                // Rectangle and sprite range shrink by the same share, so the picture is cut, not
                // squeezed: a 100-wide image at k = 0.25 keeps its right 25, with u from 0.75 to
                // 1.
                r.min.x = r.max.x - w;
                r.uvMin.x = 1.0f - k;
            } else {
                r.max.x = r.min.x + w;
                r.uvMax.x = k;
            }
            break;
        }
        case FillMethod::Vertical: {
            const float h = (r.max.y - r.min.y) * k;
            if (fillOrigin == FillOrigin::Top) {
                r.min.y = r.max.y - h;
                r.uvMin.y = 1.0f - k;
            } else {
                r.max.y = r.min.y + h;
                r.uvMax.y = k;
            }
            break;
        }
        case FillMethod::None:
        case FillMethod::Radial360:
            break;
    }
    return r;
}

float Image::RadialStartDegrees() const {
    switch (fillOrigin) {
        case FillOrigin::Right: return 0.0f;
        case FillOrigin::Bottom: return 270.0f;
        case FillOrigin::Left: return 180.0f;
        case FillOrigin::Top: return 90.0f;
    }
    return 90.0f;
}

float Image::RadialSweepDegrees() const {
    const float sweep = fillAmount_ * 360.0f;
    return fillClockwise ? -sweep : sweep;
}

}  // namespace engine
