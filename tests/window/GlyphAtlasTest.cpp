// The glyph cache under a real context: it rasterises once, starts over when it outgrows
// its pages, and giant text still shows.
#include <gtest/gtest.h>

#include "engine/render/GlyphAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "tests/window/RenderFixture.h"

using namespace engine;
using heatwave_test::Picture;
using heatwave_test::RenderTest;

TEST_F(RenderTest, GlyphsAreRasterisedOncePerSize) {
    GlyphAtlas atlas;
    const Font& font = FontLibrary::Instance().Regular();
    const AtlasGlyph& a = atlas.Get(font, U'热', 28);
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a.texture, 0u);
    const std::uint64_t after = atlas.rasterizations();
    const AtlasGlyph& again = atlas.Get(font, U'热', 28);
    EXPECT_EQ(atlas.rasterizations(), after);
    EXPECT_EQ(&a, &again);
    atlas.Get(font, U'热', 29);  // another size is another bitmap
    EXPECT_EQ(atlas.rasterizations(), after + 1);
    EXPECT_EQ(atlas.Flush(), 1);  // one upload for the page, however many glyphs
    EXPECT_EQ(atlas.Flush(), 0);
    // The bitmaps do not overlap on the page.
    const AtlasGlyph& b = atlas.Get(font, U'浪', 28);
    const bool apart = b.u0 >= a.u1 || b.u1 <= a.u0 || b.v0 >= a.v1 || b.v1 <= a.v0;
    EXPECT_TRUE(apart);
}

TEST_F(RenderTest, AnOvergrownAtlasStartsOverAtTheNextFrame) {
    GlyphAtlas atlas;
    const Font& font = FontLibrary::Instance().Regular();
    const char32_t text[] = U"热浪来了小心今天气很水钱的是";
    // Every size from 60 to 250 pixels: far more than the pages hold.
    for (int size = 60; size <= 250 && atlas.pageCount() <= GlyphAtlas::kMaxPages; size += 2) {
        for (const char32_t c : text) {
            if (c != 0) {
                EXPECT_FALSE(atlas.Get(font, c, size).empty());
            }
        }
    }
    ASSERT_GT(atlas.pageCount(), static_cast<std::size_t>(GlyphAtlas::kMaxPages));
    atlas.BeginFrame();
    EXPECT_EQ(atlas.pageCount(), 0u);
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_FALSE(atlas.Get(font, U'热', 28).empty());
    atlas.BeginFrame();  // within limits now: kept
    EXPECT_EQ(atlas.glyphCount(), 1u);
}

TEST_F(RenderTest, GiantTextIsScaledUpRatherThanDropped) {
    Scene& scene = MakeScene([](Scene& s, Node* canvas) {
        Node* n = s.CreateNode("Title", canvas);
        n->rect.sizeDelta = {1800, 1000};
        auto* label = n->AddComponent<Label>();
        label->text = "热";
        label->fontSize = 900;  // 900 pixels on a 1080-high screen
        label->alignment = TextAlignment::MiddleCenter;
        label->color = Color::Black();
    });
    const Picture p = Render(scene, 1920, 1080);
    EXPECT_EQ(stats_.drawCalls, 1);
    // A stroke-filled square of several hundred pixels.
    EXPECT_GT(p.CountDarker(0, 0, 1920, 1080, 60), 60000);
}
