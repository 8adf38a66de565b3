// engine/ui/Camera.h — the orthographic camera that looks at the world plane.
//
// The phone and the city map live in the world plane, measured in world units (see
// kPixelsPerWorldUnit in RectTransform.h). The camera shows a band orthographicSize world
// units above and below `position`, as wide as the screen's aspect allows.
//
// Coordinate conventions:
//   - screen pixels: origin at the top-left corner of the window, x right, y down, as the
//     window system and the browser report the pointer. They are framebuffer pixels:
//     the platform scales pointer positions on high-DPI screens to match screenSize.
//   - viewport: 0..1 across the view, origin at the bottom-left corner, y up, so
//     ViewportToWorld({0, 0}) is the bottom-left corner of what the camera sees.
//   - world: y up.
//
// A scene has one game camera; Main() finds the first one. Code that works without a
// camera (tests, a scene of screen overlays only) gets the defaults below.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Device.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    static constexpr float kDefaultOrthographicSize = 19.0f;
    static constexpr Vector2 kDefaultScreenSize{1920.0f, 1080.0f};

    float orthographicSize = kDefaultOrthographicSize;  // half the view's height, world units
    Vector2 position{0.0f, 0.0f};                       // world point at the view's centre
    Color clearColor = Color::Black();
    // The drawable size in pixels; the platform keeps it current as the window resizes.
    Vector2 screenSize = kDefaultScreenSize;
    // A world width the view must always show (0: none). On a screen narrower than the
    // design, the view grows taller instead of cutting the sides off; because it is
    // worked out from screenSize, a resized window keeps the rule without a re-fit.
    float minVisibleWidth = 0.0f;
    // The strips of the screen the device covers (Device::Current().safeArea) as they were
    // when screenSize was last set.
    SafeAreaInsets safeArea;
    // Raised with the new size when the platform reports a different drawable size (a
    // resized window, a turned phone) or other covered margins at the same size (a phone
    // turned from one side onto the other moves its notch across), after screenSize and
    // safeArea have been set.
    Event<Vector2> ScreenSizeChangedEvent;

    void Awake() override;
    void OnDestroy() override;

    // The scene's first camera (null when it has none).
    static Camera* Main(const Scene& scene);

    // Keeps the scene's idea of the screen current: the main camera's screen size (raising
    // ScreenSizeChangedEvent when it changes) and the root screen canvases' rectangles,
    // re-laying out what hangs off them. The hosts call it before each frame; the
    // headless driver's `resize` calls it as a window would.
    static void SetScreenSize(Scene& scene, int width, int height);

    // The half-height the view is drawn with: orthographicSize, raised where needed so
    // that minVisibleWidth fits. A size that is not positive or not finite falls back to
    // the default, a screen smaller than one pixel to one pixel, so a minimised window
    // never divides by zero.
    float SafeOrthographicSize() const;
    Vector2 SafeScreenSize() const;
    float Aspect() const;  // width / height

    Vector2 ViewportToWorld(Vector2 viewport01) const;
    Vector2 WorldToViewport(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 pixel) const;
    Vector2 WorldToScreen(Vector2 world) const;
    // The same mapping as a matrix: world units to screen pixels.
    Affine2 WorldToScreenMatrix() const;

    // The mapping for given values; a null camera means the defaults.
    static Affine2 WorldToScreenMatrix(const Camera* camera);
    static Vector2 ScreenSizeOf(const Camera* camera);
};

}  // namespace engine
