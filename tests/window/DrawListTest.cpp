// Batching rules of the draw list; no GL context needed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/desktop/DesktopWindow.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

void Quad(DrawList& list, float x, std::uint32_t sprite = 0, std::uint32_t glyph = 0) {
    DrawVertex v[4];
    v[0].x = x;
    v[1].x = x + 1;
    v[2].x = x + 1;
    v[3].x = x;
    list.AddQuad(v, sprite, glyph);
}

}  // namespace

TEST(DrawList, ShapesJoinWhateverBatchTheAtlasesAreIn) {
    DrawList list;
    list.Clear(100, 100);
    Quad(list, 0);           // shape
    Quad(list, 1, 7);        // sprite page 7
    Quad(list, 2, 0, 9);     // glyph page 9
    Quad(list, 3);           // shape
    Quad(list, 4, 7, 0);     // sprite page 7 again
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].spriteTexture, 7u);
    EXPECT_EQ(list.batches()[0].glyphTexture, 9u);
    EXPECT_EQ(list.batches()[0].vertexCount, 20u);
    EXPECT_EQ(list.batches()[0].indexCount, 30u);
}

TEST(DrawList, AnotherPageOrClipStartsABatch) {
    DrawList list;
    list.Clear(100, 100);
    Quad(list, 0, 7);
    Quad(list, 1, 8);  // a second sprite page
    list.SetClip({10, 10, 20, 20});
    Quad(list, 2, 8);
    list.SetClip({10, 10, 20, 20});
    Quad(list, 3, 8);  // same clip: same batch
    list.ClearClip();
    Quad(list, 4, 8);
    ASSERT_EQ(list.batches().size(), 4u);
    EXPECT_EQ(list.batches()[0].spriteTexture, 7u);
    EXPECT_EQ(list.batches()[1].spriteTexture, 8u);
    EXPECT_TRUE(list.batches()[2].clipped);
    EXPECT_EQ(list.batches()[2].vertexCount, 8u);
    EXPECT_FALSE(list.batches()[3].clipped);
}

namespace {

void Box(DrawList& list, float x0, float y0, float x1, float y1) {
    DrawVertex v[4];
    v[0].x = x0, v[0].y = y0;
    v[1].x = x1, v[1].y = y0;
    v[2].x = x1, v[2].y = y1;
    v[3].x = x0, v[3].y = y1;
    list.AddQuad(v);
}

}  // namespace

TEST(DrawList, GeometryInsideItsMaskNeedsNoScissor) {
    DrawList list;
    list.Clear(200, 200);
    Box(list, 0, 0, 200, 200);  // a background, unclipped
    list.SetClip({50, 50, 100, 100});
    Box(list, 60, 60, 140, 80);   // a list row well inside its viewport
    Box(list, 60, 90, 140, 110);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_FALSE(list.batches()[0].clipped);
    Box(list, 60, 130, 140, 170);  // a row sticking out of the bottom: cut
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_TRUE(list.batches()[1].clipped);
    EXPECT_EQ(list.batches()[1].clip, (ClipRect{50, 50, 100, 100}));
    Box(list, 70, 70, 80, 80);  // inside the scissor in force: no new batch
    EXPECT_EQ(list.batches().size(), 2u);
    list.ClearClip();
    Box(list, 0, 0, 20, 20);  // outside the scissor: must not be cut by it
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_FALSE(list.batches()[2].clipped);
}

TEST(DrawList, AnUnscissoredBatchTakesAClipThatCutsNothingInIt) {
    DrawList list;
    list.Clear(200, 200);
    list.SetClip({50, 50, 100, 100});
    Box(list, 60, 60, 140, 140);   // the viewport's own panel, inside
    Box(list, 40, 60, 160, 100);   // content wider than the viewport
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_TRUE(list.batches()[0].clipped);
    EXPECT_EQ(list.batches()[0].vertexCount, 8u);
}

TEST(DrawList, IndicesCountFromTheirBatchSoLargeFramesStayWithin16Bits) {
    DrawList list;
    list.Clear(100, 100);
    const int quads = DrawList::kMaxBatchVertices / 4 + 10;
    for (int i = 0; i < quads; ++i) Quad(list, static_cast<float>(i));
    ASSERT_EQ(list.batches().size(), 2u);
    const DrawBatch& second = list.batches()[1];
    EXPECT_EQ(second.baseVertex, list.batches()[0].vertexCount);
    EXPECT_LE(list.batches()[0].vertexCount, DrawList::kMaxBatchVertices);
    // The first index of the second batch points at its own first vertex.
    EXPECT_EQ(list.indices()[second.firstIndex], 0);
    EXPECT_EQ(list.vertices()[second.baseVertex].x, static_cast<float>(list.batches()[0].vertexCount / 4));
}

TEST(DrawList, EmptyClipDropsGeometry) {
    DrawList list;
    list.Clear(100, 100);
    list.SetClip(ClipRect{10, 10, 30, 30}.Intersect({50, 50, 10, 10}));
    Quad(list, 0);
    EXPECT_TRUE(list.batches().empty());
    EXPECT_TRUE(list.vertices().empty());
}

TEST(DrawList, SameAsComparesEverythingThatReachesTheScreen) {
    DrawList a, b;
    a.Clear(100, 100);
    b.Clear(100, 100);
    Quad(a, 1, 7);
    Quad(b, 1, 7);
    EXPECT_TRUE(a.SameAs(b));
    DrawList c;
    c.Clear(100, 101);
    Quad(c, 1, 7);
    EXPECT_FALSE(a.SameAs(c));  // another framebuffer size
    DrawList d;
    d.Clear(100, 100);
    Quad(d, 1, 8);
    EXPECT_FALSE(a.SameAs(d));  // another texture
    DrawList e;
    e.Clear(100, 100);
    Quad(e, 1.5f, 7);
    EXPECT_FALSE(a.SameAs(e));  // moved
}

TEST(DrawList, ColoursArePremultiplied) {
    DrawVertex v;
    DrawList::SetColor(v, {1.0f, 0.5f, 0.0f, 0.5f});
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 64);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
    DrawList::SetColor(v, {2.0f, -1.0f, 0.0f, 3.0f});  // out of range clamps
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 255);
}

TEST(DesktopWindow, DefaultSizeIsMostOfTheWorkAreaAt16By9) {
    EXPECT_EQ(DesktopWindow::DefaultSize(1920, 1040), (PixelSize{1479, 832}));
    EXPECT_EQ(DesktopWindow::DefaultSize(2560, 1400), (PixelSize{1991, 1120}));
    // A tall screen: the width decides.
    EXPECT_EQ(DesktopWindow::DefaultSize(1080, 1900), (PixelSize{864, 486}));
    // Never larger than the work area, however small.
    const PixelSize tiny = DesktopWindow::DefaultSize(300, 100);
    EXPECT_LE(tiny.width, 300);
    EXPECT_LE(tiny.height, 100);
    EXPECT_GT(tiny.height, 0);
}
