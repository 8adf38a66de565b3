/*
 * Checks the geometry behind the UI: how points pass between viewport, screen, world and canvas,
 * and which areas images and lines cover. Each test builds its own Scene, sets fields directly and
 * then reads results back, so no state passes from one test to the next. Where clicks matter, a
 * pixel is worked out by hand, queued as a press and release, and acted on by the next Tick. Tests
 * that place buttons also convert between local and screen points, so drawing and hit testing have
 * to agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Line.h"

namespace uitest {
namespace {

// Evaluates the vector once and checks both parts to within 0.001. As a macro it reports failures
// at the calling line, and the do-while makes it a single statement that can be used after an if
// without braces.
#define EXPECT_VEC(v, ex, ey)            \
    do {                                 \
        const Vector2 got_ = (v);        \
        EXPECT_NEAR(got_.x, (ex), 1e-3); \
        EXPECT_NEAR(got_.y, (ey), 1e-3); \
    } while (0)

TEST(Camera, MapsViewportScreenAndWorld) {
    Scene scene("S", nullptr, 1);
    auto* cam = scene.CreateNode("Camera")->AddComponent<Camera>();
    cam->position = {11.2f, 0.0f};
    cam->orthographicSize = 19;
    scene.Begin();
    EXPECT_EQ(Camera::Main(scene), cam);

    // The orthographic size is half the view height. Half the width is 19 × 16 / 9 = 33.78, so the
    // left edge lies at 11.2 - 33.78 = -22.58.
    EXPECT_VEC(cam->ViewportToWorld({0, 0}), 11.2f - 19.0f * 16.0f / 9.0f, -19.0f);
    EXPECT_VEC(cam->ViewportToWorld({1, 1}), 11.2f + 19.0f * 16.0f / 9.0f, 19.0f);
    EXPECT_VEC(cam->WorldToScreen({11.2f, 0}), 960, 540);
    // The top of the view is pixel row 0.
    EXPECT_VEC(cam->WorldToScreen({11.2f, 19}), 960, 0);
    const Vector2 p{3.5f, -7.25f};
    // Going there and back must give the same point, which catches a flipped axis or an offset
    // applied in one direction only.
    EXPECT_VEC(cam->ScreenToWorld(cam->WorldToScreen(p)), p.x, p.y);
    EXPECT_VEC(cam->WorldToViewport(cam->ViewportToWorld({0.3f, 0.8f})), 0.3f, 0.8f);

    // A broken size or a minimised window falls back instead of dividing by zero.
    cam->orthographicSize = std::nanf("");
    cam->screenSize = {0, 0};
    EXPECT_FLOAT_EQ(cam->SafeOrthographicSize(), 19.0f);
    const Vector2 w = cam->ScreenToWorld({0, 0});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

TEST(WorldCanvas, ButtonInTheWorldPlaneIsHitWhereTheCameraShowsIt) {
    Scene scene("S", nullptr, 1);
    auto* events = scene.AddHook<EventSystem>();
    auto* cam = scene.CreateNode("Camera")->AddComponent<Camera>();
    cam->position = {11.2f, 0};
    cam->screenSize = {1280, 720};
    Canvas* phone = Canvas::Create(scene, "Phone", RenderMode::WorldSpace);
    phone->node->rect.anchoredPosition = {20.5f, 0};  // world units
    phone->node->rect.sizeDelta = {540, 1080};         // canvas pixels
    Node* b = phone->node->CreateChild("Button");
    // A world canvas has 1080 / 38 = 28.42 pixels per world unit, 38 being twice the camera size
    // of 19. 284.2105 / 28.42105 gives the 10 units.
    b->rect.anchoredPosition = {0, 284.2105f};  // 10 world units up
    b->rect.sizeDelta = {100, 100};
    b->AddComponent<Image>();
    int clicks = 0;
    b->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
    scene.Begin();

    EXPECT_VEC(b->rect.WorldPosition(), 20.5f, 10.0f);
    const Vector2 pixel = cam->WorldToScreen({20.5f, 10.0f});
    Vector2 drawn;
    // The canvas and the camera work out the button's centre by separate routes; both must name
    // the same pixel or clicks would miss what is drawn.
    ASSERT_TRUE(Canvas::LocalToScreen(b, {0, 0}, cam, drawn));
    EXPECT_VEC(drawn, pixel.x, pixel.y);
    events->PointerDown(pixel);
    events->PointerUp(pixel);
    scene.Tick(0.016f);
    EXPECT_EQ(clicks, 1);

    // 100 canvas pixels are 100 / kPixelsPerWorldUnit world units: just missed.
    const Vector2 outside = cam->WorldToScreen({20.5f + 1.9f, 10.0f});
    // The button reaches 50 / 28.42 = 1.76 units to either side, so 1.9 lies outside.
    events->PointerDown(outside);
    events->PointerUp(outside);
    scene.Tick(0.016f);
    EXPECT_EQ(clicks, 1);
    // Tap clicks within the call, so the count rises without another Tick.
    EXPECT_TRUE(events->Tap(b).ok());
    EXPECT_EQ(clicks, 2);
}

TEST(ScreenCanvas, ScalesByHeightAndFollowsTheWindow) {
    struct Case {
        Vector2 screen;
        float canvasWidth;
    };
    // The canvas is always 1080 high and takes its width from the window's shape: 720 × 1080 /
    // 1560 = 498.46 for the tall one.
    const Case cases[] = {{{1920, 1080}, 1920}, {{1280, 720}, 1920}, {{1000, 1000}, 1080}, {{720, 1560}, 498.4615f}};
    for (const Case& c : cases) {
        Scene scene("S", nullptr, 1);
        auto* events = scene.AddHook<EventSystem>();
        auto* cam = scene.CreateNode("Camera")->AddComponent<Camera>();
        Canvas* overlay = Canvas::Create(scene, "Overlay", RenderMode::ScreenSpace);
        // A button held to the right edge.
        Node* b = overlay->node->CreateChild("Continue");
        b->rect.anchorMin = b->rect.anchorMax = {1.0f, 0.5f};
        b->rect.anchoredPosition = {-60, 0};
        b->rect.sizeDelta = {100, 100};
        b->AddComponent<Image>();
        int clicks = 0;
        b->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
        scene.Begin();
        cam->screenSize = c.screen;  // the window is resized
        // Gives the canvas a chance to follow the new window before its size is read and the
        // button is pressed.
        scene.LateFrame();

        EXPECT_VEC(overlay->node->rect.Size(), c.canvasWidth, 1080);
        // Screen pixels per canvas pixel. At 1280 × 720 it is 0.667, so the button 60 canvas
        // pixels from the edge is pressed at x = 1280 - 40 = 1240.
        const float s = c.screen.y / 1080.0f;
        const Vector2 pixel{c.screen.x - 60 * s, c.screen.y / 2};
        events->PointerDown(pixel);
        events->PointerUp(pixel);
        scene.Tick(0.016f);
        EXPECT_EQ(clicks, 1) << c.screen.x << "x" << c.screen.y;
        Vector2 back;
        ASSERT_TRUE(Canvas::ScreenToLocal(b, pixel, cam, back));
        EXPECT_VEC(back, 0, 0);
    }
}

TEST(Canvas, RootCanvasesDrawBySortOrderThenTreeOrder) {
    Scene scene("S", nullptr, 1);
    Canvas* a = Canvas::Create(scene, "A", RenderMode::WorldSpace);
    Canvas* b = Canvas::Create(scene, "B", RenderMode::ScreenSpace);
    Canvas* c = Canvas::Create(scene, "C", RenderMode::ScreenSpace);
    Canvas* off = Canvas::Create(scene, "Off", RenderMode::ScreenSpace);
    Canvas* nested = Canvas::Create(scene, "Nested", RenderMode::ScreenSpace, a->node);
    off->enabled = false;
    a->sortOrder = 2;
    scene.Begin();
    // The disabled canvas and the nested one are left out. A comes last for its sort order of 2
    // although it is first in the tree; B and C have equal order and keep their tree order.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(scene), (std::vector<Canvas*>{b, c, a}));
    // The search goes past the nearest canvas, the nested one, up to the topmost.
    EXPECT_EQ(Canvas::RootOf(nested->node->CreateChild("X")), a);
    c->node->SetAsFirstSibling();
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(scene), (std::vector<Canvas*>{c, b, a}));
}

TEST(CanvasGroup, InheritsDownTheTree) {
    Scene scene("S", nullptr, 1);
    Node* page = scene.CreateNode("Page");
    Node* panel = page->CreateChild("Panel");
    Node* button = panel->CreateChild("Button");
    auto* outer = page->AddComponent<CanvasGroup>();
    auto* inner = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.4f;
    // Alphas multiply on the way up: 0.5 × 0.4.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button), 0.2f);
    inner->alpha = 3.0f;  // out of range: counts as 1
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(button), 0.5f);
    // A disabled group has no say, so the outer one decides alone here.
    inner->enabled = false;
    outer->interactable = false;
    outer->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(button));
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(button));
    inner->enabled = true;
    inner->interactable = true;  // a group below cannot switch back on what one above switched off
    EXPECT_FALSE(CanvasGroup::IsInteractable(button));
    // Above the page there is no group, and without one a node counts as interactable.
    EXPECT_TRUE(CanvasGroup::IsInteractable(page->parent()));
}

TEST(Image, FillAmountAndRegions) {
    Scene scene("S", nullptr, 1);
    Node* n = scene.CreateNode("Bar");
    n->rect.sizeDelta = {200, 100};
    auto* img = n->AddComponent<Image>();

    // The amount is held to the range 0 to 1, and a value that is not a number becomes 0. The last
    // entry leaves the image at 0.25, which the regions below rely on.
    const std::pair<float, float> amounts[] = {{-1, 0}, {2, 1}, {std::nanf(""), 0}, {0.25f, 0.25f}};
    for (const auto& [in, out] : amounts) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }

    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = FillOrigin::Right;
    // The rectangle runs from -100 to 100. A quarter filled from the right is the strip from 50 to
    // 100, and its texture part starts at 0.75, so the picture is cut and not squeezed.
    ImageRegion r = img->DrawRegion();
    EXPECT_VEC(r.min, 50, -50);
    EXPECT_VEC(r.max, 100, 50);
    EXPECT_FLOAT_EQ(r.uvMin.x, 0.75f);

    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = FillOrigin::Left;  // not a vertical origin: counts as Bottom
    // A quarter of the height from the bottom: -50 to -25.
    r = img->DrawRegion();
    EXPECT_VEC(r.max, 100, -25);
    EXPECT_FLOAT_EQ(r.uvMax.y, 0.25f);

    img->fillMethod = FillMethod::None;
    img->sprite = "sun";
    img->preserveAspect = true;
    r = img->DrawRegion(1.0f);  // a square sprite in a 2:1 rectangle
    // The largest square that fits in 200 × 100 is 100 wide and sits centred.
    EXPECT_VEC(r.min, -50, -50);
    EXPECT_VEC(r.max, 50, 50);

    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = FillOrigin::Top;
    // Angles count anticlockwise from the right, so the top is 90. A quarter of the circle is 90
    // degrees, negative because it runs clockwise.
    EXPECT_FLOAT_EQ(img->RadialStartDegrees(), 90);
    EXPECT_FLOAT_EQ(img->RadialSweepDegrees(), -90) << "clockwise by default";
}

TEST(Line, CatchesPointsWithinHalfItsWidth) {
    Scene scene("S", nullptr, 1);
    auto* line = scene.CreateNode("Road")->AddComponent<Line>();
    line->start = {0, 0};
    line->end = {100, 0};
    line->width = 10;
    EXPECT_FALSE(line->raycastTarget) << "roads do not catch taps unless asked";
    // Half the width is 5. Round caps add a half circle at each end: (-4, 0) is 4 away from the
    // start, while (104, 4) is 5.66 away from the end and misses.
    const std::pair<Vector2, bool> points[] = {
        {{50, 4.9f}, true}, {{50, 5.1f}, false}, {{-4, 0}, true}, {{104, 4}, false}, {{-6, 0}, false}};
    for (const auto& [p, inside] : points) EXPECT_EQ(line->ContainsLocal(p), inside) << p.x << "," << p.y;
    line->roundCaps = false;
    // With flat ends the line stops exactly at its end points.
    EXPECT_FALSE(line->ContainsLocal({-4, 0}));
}

}  // namespace
}  // namespace uitest
