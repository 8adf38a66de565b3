/*
 * Converts between world units, viewport fractions and screen pixels, and carries a new drawable
 * size into the scene. The conversions read the size fields through the Safe functions: the
 * half-height depends on the aspect, which depends on the guarded screen size. Cameras join the
 * scene's registry in Awake and leave it in OnDestroy, and Main looks there first. SetScreenSize
 * updates that main camera, raises its event, then refits the canvases and rebuilds layouts if a
 * rectangle changed.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

void Camera::SetScreenSize(Scene& scene, int width, int height) {
    const Vector2 screen{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    Camera* camera = Main(scene);
    if (!camera) return;  // without a camera the interface assumes the reference screen
    const SafeAreaInsets& insets = Device::Current().safeArea;
    const bool resized = camera->screenSize != screen;
    if (!resized && camera->safeArea == insets) return;
    camera->screenSize = screen;
    camera->safeArea = insets;
    // Raised before the canvases are refitted below, so handlers see the camera's new values but
    // not yet the new canvas rectangles.
    camera->ScreenSizeChangedEvent.Invoke(screen);
    // Covered margins do not enter into the canvas rectangles, so a change of them alone ends
    // here.
    if (!resized) return;
    CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Find(scene);
    if (!registry) return;
    bool changed = false;
    for (Canvas* c : registry->canvases()) {
        if (c->renderMode == RenderMode::ScreenSpace && c->FitToScreen(screen)) changed = true;
    }
    // A canvas's size follows the screen's proportions: going from 1920x1080 to 3840x2160 leaves
    // its rectangle as it was, and no layout is rebuilt.
    if (changed) {
        registry->MarkAllLayoutsDirty();
        registry->RebuildDirtyLayouts();
    }
}

void Camera::Awake() { CanvasUpdateRegistry::Of(scene()).Add(this); }

void Camera::OnDestroy() {
    if (auto* r = CanvasUpdateRegistry::Find(scene())) r->Remove(this);
}

Camera* Camera::Main(const Scene& scene) {
    // The registry knows the awakened cameras; a camera made by a builder that has not
    // returned yet is found the slow way.
    if (const auto* r = CanvasUpdateRegistry::Find(scene)) {
        if (Camera* c = r->mainCamera()) return c;
    }
    return scene.FindComponent<Camera>();
}

float Camera::SafeOrthographicSize() const {
    const float size = std::isfinite(orthographicSize) && orthographicSize > 0.0f ? orthographicSize
                                                                                   : kDefaultOrthographicSize;
    if (!(std::isfinite(minVisibleWidth) && minVisibleWidth > 0.0f)) return size;
    // The view is 2 * size * aspect wide, solved here for size. A minimum width of 40 at aspect
    // 0.5 needs a half-height of 40, so the default 19 is raised to 40.
    return std::max(size, minVisibleWidth / (2.0f * Aspect()));
}

Vector2 Camera::SafeScreenSize() const {
    const auto safe = [](float v) { return std::isfinite(v) && v >= 1.0f ? v : 1.0f; };
    return {safe(screenSize.x), safe(screenSize.y)};
}

float Camera::Aspect() const {
    const Vector2 s = SafeScreenSize();
    return s.x / s.y;
}

Vector2 Camera::ViewportToWorld(Vector2 v) const {
    // The view's full height; multiplied by the aspect it gives the full width.
    const float h = 2.0f * SafeOrthographicSize();
    return {position.x + (v.x - 0.5f) * h * Aspect(), position.y + (v.y - 0.5f) * h};
}

Vector2 Camera::WorldToViewport(Vector2 w) const {
    const float h = 2.0f * SafeOrthographicSize();
    return {(w.x - position.x) / (h * Aspect()) + 0.5f, (w.y - position.y) / h + 0.5f};
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Vector2 screen = SafeScreenSize();
    // At 1080 pixels high and a half-height of 19 this is 1080 / 38, about 28.4 pixels per unit.
    const float k = screen.y / (2.0f * SafeOrthographicSize());  // pixels per world unit
    // x' = (x - px) k + W/2, y' = H/2 - (y - py) k: the screen's y runs down.
    return {k, 0.0f, 0.0f, -k, screen.x * 0.5f - position.x * k, screen.y * 0.5f + position.y * k};
}

Vector2 Camera::WorldToScreen(Vector2 world) const { return WorldToScreenMatrix().Apply(world); }

Vector2 Camera::ScreenToWorld(Vector2 pixel) const {
    // The matrix can be inverted because the guarded sizes keep its scale above zero.
    return WorldToScreenMatrix().Inverse().Apply(pixel);
}

Affine2 Camera::WorldToScreenMatrix(const Camera* camera) {
    if (camera) return camera->WorldToScreenMatrix();
    // Stands in for a camera at the world's origin with the default view height and screen.
    const Vector2 screen = kDefaultScreenSize;
    const float k = screen.y / (2.0f * kDefaultOrthographicSize);
    return {k, 0.0f, 0.0f, -k, screen.x * 0.5f, screen.y * 0.5f};
}

Vector2 Camera::ScreenSizeOf(const Camera* camera) {
    return camera ? camera->SafeScreenSize() : kDefaultScreenSize;
}

}  // namespace engine
