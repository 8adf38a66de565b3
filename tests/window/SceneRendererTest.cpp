// Draws small scenes offscreen under a real GLES 2 context and checks their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/GlyphAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"
#include "tests/window/RenderFixture.h"

using namespace engine;
using heatwave_test::ColorNear;
using heatwave_test::Picture;
using heatwave_test::RenderTest;

namespace {

constexpr Color kPanel = Color::Hex(0xFFF4E0);
constexpr Color kInk = Color::Hex(0x2B2D42);
constexpr Color kRed = Color::Hex(0xE8553D);

// A node centred at canvas pixels (x, y) from the canvas centre, y up.
Node* Box(Scene& s, Node* parent, const char* name, float x, float y, float w, float h) {
    Node* n = s.CreateNode(name, parent);
    n->rect.anchoredPosition = {x, y};
    n->rect.sizeDelta = {w, h};
    return n;
}

Image* Panel(Scene& s, Node* parent, const char* name, float x, float y, float w, float h,
             Color c, float radius = 0.0f) {
    auto* img = Box(s, parent, name, x, y, w, h)->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    return img;
}

// At 640 × 360 the 1080-high canvas is drawn at a third of its size, centred.
int ScreenX(float canvasX) { return static_cast<int>(std::lround(320.0f + canvasX / 3.0f)); }
int ScreenY(float canvasY) { return static_cast<int>(std::lround(180.0f - canvasY / 3.0f)); }

}  // namespace

// A rounded panel, a picture from the atlas and a Chinese caption: what every screen of
// the game is made of.
TEST_F(RenderTest, PanelPictureAndChineseTextInOneBatch) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* panel = Panel(s, canvas, "Panel", -420, 0, 900, 700, kPanel, 48);
        panel->shadow.enabled = true;
        Image* icon = Box(s, panel->node, "Icon", 0, 120, 272, 272)->AddComponent<Image>();
        icon->sprite = "app_shop";
        auto* label = Box(s, panel->node, "Caption", 0, -200, 800, 160)->AddComponent<Label>();
        label->text = "热浪来了，小心天气";
        label->fontSize = 72;
        label->color = kInk;
    });
    const Picture p = Render(scene);
    Keep(p, "panel_picture_text");

    EXPECT_TRUE(ColorNear(p.At(ScreenX(-750), ScreenY(-50)), kPanel));
    EXPECT_TRUE(ColorNear(p.At(600, 20), kBackground));
    EXPECT_TRUE(ColorNear(p.At(620, 340), kBackground));
    // The panel's corners are round: the very corner pixel is background.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-870) + 1, ScreenY(350) + 1), kBackground, 12));
    // The caption's box holds dark strokes.
    const int x0 = ScreenX(-820), x1 = ScreenX(-20), y0 = ScreenY(-120), y1 = ScreenY(-280);
    EXPECT_GT(p.CountDarker(x0, y0, x1, y1, 100), 150);
    // The icon shows the picture, not its white fallback shape.
    const int ix0 = ScreenX(-420 - 136), ix1 = ScreenX(-420 + 136);
    const int iy0 = ScreenY(120 + 136), iy1 = ScreenY(120 - 136);
    const int area = (ix1 - ix0) * (iy1 - iy0);
    EXPECT_GT(area - p.CountNear(ix0, iy0, ix1, iy1, kPanel, 10), area / 5);
    EXPECT_TRUE(renderer_->sprites().reportedNames().empty());

    EXPECT_LE(stats_.drawCalls, 3);
    EXPECT_GE(stats_.drawCalls, 1);
    EXPECT_GT(stats_.vertices, 4 * 9);  // shadow, panel, icon and nine glyphs at least
}

TEST_F(RenderTest, SoftShadowFallsOffBelowThePanel) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* panel = Panel(s, canvas, "Panel", 0, 0, 600, 300, Color::White(), 24);
        panel->shadow.enabled = true;
        panel->shadow.blurRadius = 30;
        panel->shadow.offset = {0, -30};
        panel->shadow.color = {0, 0, 0, 0.5f};
    });
    const Picture p = Render(scene);
    Keep(p, "shadow");
    const int x = ScreenX(0);
    const int bottom = ScreenY(-150);  // the panel's lower edge
    const auto brightness = [&](int y) {
        const auto px = p.At(x, y);
        return (px.r + px.g + px.b) / 3;
    };
    const int background = (51 + 102 + 153) / 3;
    // Darkest right under the edge, lighter further down, gone well past the blur.
    EXPECT_LT(brightness(bottom + 3), background - 15);
    EXPECT_GT(brightness(bottom + 12), brightness(bottom + 3));
    EXPECT_LE(std::abs(brightness(bottom + 40) - background), 1);
    EXPECT_TRUE(ColorNear(p.At(x, ScreenY(0)), Color::White()));
}

TEST_F(RenderTest, UnknownSpriteIsDrawnAsItsColourAndReportedOnce) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* a = Panel(s, canvas, "A", -300, 0, 300, 300, kRed);
        a->sprite = "no_such_sprite";
        Image* b = Panel(s, canvas, "B", 300, 0, 300, 300, kRed);
        b->sprite = "no_such_sprite";
    });
    const Picture p = Render(scene);
    Render(scene);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-300), ScreenY(0)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(300), ScreenY(0)), kRed));
    EXPECT_EQ(renderer_->sprites().reportedNames().size(), 1u);
    EXPECT_EQ(renderer_->sprites().reportedNames().count("no_such_sprite"), 1u);
}

class MissingAtlasTest : public RenderTest {
protected:
    void SetUp() override {
        spritesDirectory_ = "/nonexistent/heatwave/sprites";
        RenderTest::SetUp();
    }
};

TEST_F(MissingAtlasTest, PicturesFallBackToShapes) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* icon = Panel(s, canvas, "Icon", 0, 0, 300, 300, kRed);
        icon->sprite = "app_shop";
    });
    const Picture p = Render(scene);
    EXPECT_FALSE(renderer_->sprites().loaded());
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(0)), kRed));
    EXPECT_TRUE(ColorNear(p.At(10, 10), kBackground));
}

TEST_F(RenderTest, LinearFillsCutTheRectangleFromTheirOrigin) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* h = Panel(s, canvas, "H", -450, 0, 600, 300, kRed);
        h->fillMethod = FillMethod::Horizontal;
        h->SetFillAmount(0.25f);
        Image* v = Panel(s, canvas, "V", 450, 0, 300, 600, kRed);
        v->fillMethod = FillMethod::Vertical;
        v->fillOrigin = FillOrigin::Top;
        v->SetFillAmount(0.5f);
    });
    const Picture p = Render(scene);
    // Horizontal from the left: the first quarter (canvas x -750..-600) only.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-700), ScreenY(0)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-560), ScreenY(0)), kBackground));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-300), ScreenY(0)), kBackground));
    // Vertical from the top: the upper half.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(450), ScreenY(200)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(450), ScreenY(-200)), kBackground));
}

TEST_F(RenderTest, RadialFillDrawsTheSectorClockwiseFromTop) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* r = Panel(s, canvas, "Dial", 0, 0, 600, 600, kRed);
        r->fillMethod = FillMethod::Radial360;
        r->fillOrigin = FillOrigin::Top;
        r->fillClockwise = true;
        r->SetFillAmount(0.375f);  // from 12 o'clock round to half past four
    });
    const Picture p = Render(scene);
    Keep(p, "radial");
    EXPECT_TRUE(ColorNear(p.At(ScreenX(150), ScreenY(150)), kRed));     // upper right
    EXPECT_TRUE(ColorNear(p.At(ScreenX(250), ScreenY(-100)), kRed));    // right, just below
    EXPECT_TRUE(ColorNear(p.At(ScreenX(100), ScreenY(-250)), kBackground));  // lower right, past the end
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-150), ScreenY(-150)), kBackground));  // lower left
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-150), ScreenY(150)), kBackground));   // upper left
}

TEST_F(RenderTest, RectMaskClipsDescendantsButNotItself) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Image* viewport = Panel(s, canvas, "Viewport", 0, 0, 600, 300, kPanel);
        viewport->node->AddComponent<RectMask>();
        Panel(s, viewport->node, "Content", 0, 0, 1200, 900, kRed);
        Panel(s, canvas, "After", 700, 0, 150, 150, kInk);
    });
    const Picture p = Render(scene);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(0)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(250)), kBackground));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-450), ScreenY(0)), kBackground));
    // Just inside and just outside the mask's right edge (canvas x 300 = pixel 420).
    EXPECT_TRUE(ColorNear(p.At(419, 180), kRed));
    EXPECT_TRUE(ColorNear(p.At(421, 180), kBackground));
    // What follows the mask is not clipped by it.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(700), ScreenY(0)), kInk));
    // The viewport's own panel lies inside its scissor and shares the clipped batch; what
    // follows lies outside it and needs a batch without it.
    EXPECT_EQ(stats_.drawCalls, 2);
}

TEST_F(RenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Node* group = Box(s, canvas, "Group", 0, 0, 1920, 1080);
        group->AddComponent<CanvasGroup>()->alpha = 0.5f;
        Node* inner = Box(s, group, "Inner", 0, 0, 1920, 1080);
        inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
        Panel(s, group, "Half", -400, 0, 300, 300, Color::White());
        Panel(s, inner, "Quarter", 400, 0, 300, 300, Color::White());
    });
    const Picture p = Render(scene);
    const auto mix = [](float k) {
        return Color::Lerp(kBackground, Color::White(), k);
    };
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-400), ScreenY(0)), mix(0.5f)));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(400), ScreenY(0)), mix(0.25f)));
}

TEST_F(RenderTest, InactiveNodesAndDisabledCanvasesAreNotDrawn) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Panel(s, canvas, "Hidden", -400, 0, 300, 300, kRed)->node->SetActive(false);
        Canvas* page = Canvas::Create(s, "Page", RenderMode::ScreenSpace, canvas);
        page->enabled = false;
        Panel(s, page->node, "OnClosedPage", 400, 0, 300, 300, kRed);
        Image* off = Panel(s, canvas, "DisabledImage", 0, 0, 200, 200, kRed);
        off->enabled = false;
    });
    const Picture p = Render(scene);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-400), ScreenY(0)), kBackground));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(400), ScreenY(0)), kBackground));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(0)), kBackground));
    EXPECT_EQ(stats_.drawCalls, 0);
}

TEST_F(RenderTest, HigherSortOrderIsDrawnOnTopWhateverTheTreeOrder) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Canvas* overlay = Canvas::Create(s, "Overlay", RenderMode::ScreenSpace);
        overlay->sortOrder = 5;
        canvas->GetComponent<Canvas>()->sortOrder = 0;
        // The overlay is made first but must cover the later canvas.
        Panel(s, overlay->node, "Top", 0, 0, 300, 300, kInk);
        Canvas* late = Canvas::Create(s, "Late", RenderMode::ScreenSpace);
        late->sortOrder = 1;
        Panel(s, late->node, "Below", 0, 0, 600, 600, kRed);
    });
    const Picture p = Render(scene);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(0)), kInk));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(250), ScreenY(0)), kRed));
}

TEST_F(RenderTest, RotationUsesTheFullWorldMatrix) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Node* turn = Box(s, canvas, "Turn", 0, 0, 10, 10);
        turn->rect.localRotation = 45.0f;
        Panel(s, turn, "Square", 0, 0, 600, 600, kRed);
    });
    const Picture p = Render(scene);
    Keep(p, "rotated");
    // A diamond: its points reach further than the square's half size along the axes,
    // and the square's corners are empty.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(390)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(390), ScreenY(0)), kRed));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(280), ScreenY(280)), kBackground));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(-280), ScreenY(-280)), kBackground));
}

TEST_F(RenderTest, WorldCanvasesAreSeenThroughTheCamera) {
    Scene& scene = MakeScene([](Scene& s, Node*) {
        Camera* camera = Camera::Main(s);
        camera->orthographicSize = 10.0f;  // 20 world units over 360 pixels: 18 px a unit
        camera->position = {5.0f, 0.0f};
        Canvas* world = Canvas::Create(s, "World", RenderMode::WorldSpace);
        world->node->rect.anchoredPosition = {5.0f, 2.0f};  // world units
        // One world unit square, in canvas pixels.
        Panel(s, world->node, "Marker", 0, 0, kPixelsPerWorldUnit, kPixelsPerWorldUnit, kRed);
    });
    const Picture p = Render(scene);
    // World (5, 2) is the view's centre moved up 2 units: pixel (320, 180 - 36).
    EXPECT_TRUE(ColorNear(p.At(320, 144), kRed));
    EXPECT_TRUE(ColorNear(p.At(320, 144 - 8), kRed));
    EXPECT_TRUE(ColorNear(p.At(320, 144 - 11), kBackground));
    EXPECT_TRUE(ColorNear(p.At(320 + 11, 144), kBackground));
    EXPECT_TRUE(ColorNear(p.At(320, 180), kBackground));
}

TEST_F(RenderTest, LinesAreStrokesOfTheirWidthWithRoundCaps) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        auto* line = Box(s, canvas, "Road", 0, 0, 10, 10)->AddComponent<Line>();
        line->start = {-600, 0};
        line->end = {600, 0};
        line->width = 60;  // 20 pixels
        line->color = kInk;
    });
    const Picture p = Render(scene);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), 180), kInk));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), 180 - 8), kInk));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), 180 - 12), kBackground));
    // The round cap reaches half the width past the end on the axis, not at the corner.
    EXPECT_TRUE(ColorNear(p.At(ScreenX(600) + 8, 180), kInk));
    EXPECT_TRUE(ColorNear(p.At(ScreenX(600) + 8, 180 - 9), kBackground, 20));
}

TEST_F(RenderTest, ColourRunsAndTheVisibleCharacterLimit) {
    Label* label = nullptr;
    Scene& scene = MakeScene([&label](Scene& s, Node* canvas) {
        label = Box(s, canvas, "Text", 0, 0, 1800, 200)->AddComponent<Label>();
        label->text = "黑字<color=#E8553DFF>红字红字</color>";
        label->fontSize = 120;
        label->color = kInk;
    });
    Picture p = Render(scene);
    Keep(p, "colour_runs");
    const int redPixels = p.CountNear(0, 0, 640, 360, kRed, 8);
    const int inkPixels = p.CountNear(0, 0, 640, 360, kInk, 8);
    EXPECT_GT(redPixels, 200);
    EXPECT_GT(inkPixels, 100);

    label->maxVisibleCharacters = 2;
    p = Render(scene);
    EXPECT_EQ(p.CountNear(0, 0, 640, 360, kRed, 8), 0);
    EXPECT_NEAR(p.CountNear(0, 0, 640, 360, kInk, 8), inkPixels, inkPixels / 10);
    EXPECT_EQ(stats_.vertices, 8);

    label->maxVisibleCharacters = 0;
    p = Render(scene);
    EXPECT_EQ(p.CountNear(0, 0, 640, 360, kInk, 8), 0);
    EXPECT_EQ(stats_.drawCalls, 0);
}

// Text is rasterised at the size it covers on screen and placed texel for pixel, so it is
// as sharp in a large window as in a small one.
TEST_F(RenderTest, GlyphsAreRasterisedAtTheirScreenSize) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        auto* label = Box(s, canvas, "Text", 0, 0, 1800, 200)->AddComponent<Label>();
        label->text = "热";
        label->fontSize = 60;
        label->color = kInk;
    });
    for (const auto& [w, h] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
        const Picture p = Render(scene, w, h);
        const float expectedPixels = 60.0f * static_cast<float>(h) / 1080.0f;
        const Font& font = FontLibrary::Instance().Regular();
        const GlyphBitmap bitmap = font.RasterizeGlyph(U'热', std::round(expectedPixels));
        const DrawList& list = renderer_->drawList();
        ASSERT_EQ(list.vertices().size(), 4u);
        const DrawVertex& a = list.vertices()[0];
        const DrawVertex& c = list.vertices()[2];
        EXPECT_EQ(std::fabs(c.x - a.x), static_cast<float>(bitmap.width)) << w << "x" << h;
        EXPECT_EQ(std::fabs(c.y - a.y), static_cast<float>(bitmap.height)) << w << "x" << h;
        EXPECT_EQ(a.x, std::round(a.x));
        EXPECT_EQ(a.y, std::round(a.y));
        // Texel for pixel: every solid texel of the bitmap is one solid pixel on screen,
        // where a scaled bitmap would smear them into greys.
        int solid = 0;
        for (const std::uint8_t a : bitmap.alpha) {
            const Color c = Color::Lerp(kBackground, kInk, static_cast<float>(a) / 255.0f);
            solid += Picture::Near({static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                                    static_cast<int>(c.b * 255 + 0.5f), 255},
                                   kInk, 2) ? 1 : 0;
        }
        ASSERT_GT(solid, 10);
        EXPECT_NEAR(p.CountNear(0, 0, w, h, kInk, 2), solid, solid / 20 + 1) << w << "x" << h;
    }
}

TEST_F(RenderTest, AnUnchangedFrameIsNotDrawnAgain) {
    Image* panel = nullptr;
    Scene& scene = MakeScene([&panel](Scene& s, Node* canvas) {
        panel = Panel(s, canvas, "Panel", 0, 0, 600, 300, kRed, 20);
        auto* label = Box(s, canvas, "Text", 0, 300, 1000, 100)->AddComponent<Label>();
        label->text = "今天";
    });
    Render(scene, 640, 360, true);
    EXPECT_FALSE(stats_.reused);
    EXPECT_GT(stats_.textureUploads, 0);  // the glyphs went up
    Render(scene, 640, 360, true);
    EXPECT_TRUE(stats_.reused);
    EXPECT_EQ(stats_.drawCalls, 0);
    EXPECT_EQ(stats_.textureUploads, 0);

    panel->color = kInk;
    const Picture p = Render(scene, 640, 360, true);
    EXPECT_FALSE(stats_.reused);
    EXPECT_TRUE(ColorNear(p.At(ScreenX(0), ScreenY(0)), kInk));
    renderer_->Invalidate();
    Render(scene, 640, 360, true);
    EXPECT_FALSE(stats_.reused);
}
