// tests/engine/text/LabelTest.cpp — the Label component over the text layout.
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/core/Sequence.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using engine::Label;
using engine::Node;
using engine::Scene;
using engine::Vector2;

// Gives each test a fresh scene and labels of a known size. At the 20 px font size set here an
// ideograph is 20 px wide and a line is 1.448 * 20 = 28.96 px high; the line counts and heights
// expected below follow from these two numbers.
class LabelTest : public ::testing::Test {
protected:
    Label* MakeLabel(const std::string& text, Vector2 size) {
        Node* node = scene.CreateNode("Label");
        node->rect.sizeDelta = size;
        Label* label = node->AddComponent<Label>();
        label->text = text;
        label->fontSize = 20.0f;
        return label;
    }

    Scene scene{"LabelTest", nullptr, 1};
};

TEST_F(LabelTest, DoesNotCatchThePointer) {
    EXPECT_FALSE(Label().raycastTarget);
}

TEST_F(LabelTest, CountsAndShowsTextWithoutMarkup) {
    Label* label = MakeLabel("已到达<color=#4FA3E0FF>图书馆</color><br>今日 26~31°", {400, 100});
    // Six characters before the break and nine after it, the space included. The <br> itself is
    // not counted, though PlainText shows it as a line feed.
    EXPECT_EQ(label->DisplayableCharacterCount(), 15);
    EXPECT_EQ(label->PlainText(), "已到达图书馆\n今日 26~31°");
    label->text = "<color=#FFFFFFFF>热</color>";
    EXPECT_EQ(label->DisplayableCharacterCount(), 1);
}

TEST_F(LabelTest, LaysOutInItsRectangleAroundThePivot) {
    Label* label = MakeLabel("热浪", {100, 60});
    const engine::TextLayout& layout = label->Layout();
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    // Pivot in the middle: the rectangle spans x -50..50, y -30..30; top-left alignment.
    EXPECT_FLOAT_EQ(layout.Glyphs()[0].position.x, -50.0f);
    // y grows upwards here and a glyph's position is on the baseline, one ascent below the top
    // edge: 30 - 23.2 = 6.8.
    EXPECT_NEAR(layout.Glyphs()[0].position.y, 30.0f - 1.16f * 20.0f, 0.01f);

    // The size stays the same and only the pivot moves, so the rectangle now spans x 0..100 and y
    // -60..0 and the glyphs must move with it.
    label->node->rect.pivot = {0.0f, 1.0f};  // top-left pivot: text hangs below the origin
    EXPECT_FLOAT_EQ(label->Layout().Glyphs()[0].position.x, 0.0f);
    EXPECT_NEAR(label->Layout().Glyphs()[0].position.y, -1.16f * 20.0f, 0.01f);
}

TEST_F(LabelTest, RelaysOutOnlyWhenItsShapeChanges) {
    Label* label = MakeLabel("热浪来袭，城市像一口蒸锅。", {100, 60});
    // Revision changes when the text is laid out anew, so an equal value shows that the kept
    // layout was used.
    const std::uint64_t revision = label->Layout().Revision();
    // Five ideographs fit in 100 px, so the 13 characters break as 5, 5 and 3.
    EXPECT_EQ(label->Layout().LineCount(), 3);
    EXPECT_EQ(label->Layout().Revision(), revision);

    // Colour and the visible-character limit are drawing matters, not layout.
    label->color = engine::Color::Black();
    label->maxVisibleCharacters = 3;
    // Assigns an equal string from a different buffer: what counts is the content, not the
    // assignment.
    label->text = std::string(label->text);  // the same text again
    EXPECT_EQ(label->Layout().Revision(), revision);
    EXPECT_EQ(label->VisibleGlyphs().size(), 3u);
    EXPECT_EQ(label->GlyphColor(label->VisibleGlyphs()[0]), engine::Color::Black());

    // At 200 px ten characters fit, giving 10 and 3. The 12 added below make 25, so three lines;
    // at 10 px twenty fit, so two.
    label->node->rect.sizeDelta = {200, 60};
    EXPECT_EQ(label->Layout().LineCount(), 2);
    label->text += "房东发来消息，请交房租。";
    EXPECT_EQ(label->Layout().LineCount(), 3);
    label->fontSize = 10.0f;
    EXPECT_EQ(label->Layout().LineCount(), 2);
    label->wrapping = false;
    label->fontSize = 40.0f;
    // 25 characters at 40 px need 1000 px, far more than the 200 offered, yet stay on one line
    // without wrapping.
    EXPECT_EQ(label->Layout().LineCount(), 1);
    label->bold = true;
    EXPECT_EQ(label->Layout().Settings().font, &engine::FontLibrary::Instance().Bold());
}

TEST_F(LabelTest, PreferredSizeWrapsToTheOfferedWidth) {
    Label* label = MakeLabel("一二三四五六七八九十", {10, 10});
    const float line = 1.448f * 20.0f;
    // So wide that nothing wraps: ten characters of 20 px make 200. The label's own 10 px box
    // plays no part in measuring.
    const Vector2 wide = label->PreferredSize(1.0e6f);
    EXPECT_NEAR(wide.x, 200.0f, 0.01f);
    EXPECT_NEAR(wide.y, line, 0.05f);
    // Three characters fit in 60 px, so ten need four lines: 3, 3, 3 and 1.
    const Vector2 narrow = label->PreferredSize(60.0f);
    EXPECT_NEAR(narrow.x, 60.0f, 0.01f);
    EXPECT_NEAR(narrow.y, 4 * line, 0.05f);
    // Asked again in turn, as a layout does, the answers stay the same.
    EXPECT_EQ(label->PreferredSize(1.0e6f), wide);
    EXPECT_EQ(label->PreferredSize(60.0f), narrow);

    // Laid out at its preferred width, the label keeps the measured lines.
    label->node->rect.sizeDelta = narrow;
    // The rectangle is exactly as wide as three characters. Rounding must not push the third to
    // the next line, or the label would outgrow the height it asked for.
    EXPECT_EQ(label->Layout().LineCount(), 4);
    label->node->rect.sizeDelta = wide;
    EXPECT_EQ(label->Layout().LineCount(), 1);

    label->wrapping = false;
    EXPECT_NEAR(label->PreferredSize(60.0f).x, 200.0f, 0.01f);
    label->text.clear();
    // Empty text takes no room at all, not the height of one empty line.
    EXPECT_EQ(label->PreferredSize(60.0f), Vector2(0.0f, 0.0f));
}

TEST_F(LabelTest, LayoutAroundTheLabelFollowsItsText) {
    Node* list = scene.CreateNode("List");
    list->rect.sizeDelta = {100, 500};
    auto* layout = list->AddComponent<engine::VerticalLayout>();
    // The row gets no size of its own; the list must set its width to 100 px and then ask the
    // label how high it is at that width.
    layout->controlChildHeight = true;
    layout->controlChildWidth = true;
    Node* row = scene.CreateNode("Row", list);
    Label* label = row->AddComponent<Label>();
    label->fontSize = 20.0f;
    label->text = "热浪";
    scene.Begin();
    scene.Tick(1.0f / 60.0f);
    // The row is measured only after LateFrame, when the layout has settled for this frame.
    scene.LateFrame();
    const float line = 1.448f * 20.0f;
    EXPECT_NEAR(row->rect.Size().y, line, 0.05f);

    label->text = "热浪来袭，城市像一口蒸锅。";  // three lines at 100 px
    scene.Tick(1.0f / 60.0f);
    scene.LateFrame();
    EXPECT_NEAR(row->rect.Size().y, 3 * line, 0.05f);
}

// The layout learns of a text change at the end of the frame whoever made it: a sequence
// that runs after every update, or a change made while the row was hidden.
TEST_F(LabelTest, LayoutFollowsTextChangedBySequencesAndWhileHidden) {
    // Writes the text from a sequence instead of an update. label must be set before the sequence
    // runs.
    struct Typist final : engine::Component {
        Label* label = nullptr;
        engine::Sequence Type() {
            // Puts the write into a later resumption, so it does not happen inside the
            // StartSequence call.
            co_await engine::NextFrame();
            label->text = "热浪来袭，城市像一口蒸锅。";
        }
    };
    Node* list = scene.CreateNode("List");
    list->rect.sizeDelta = {100, 500};
    auto* layout = list->AddComponent<engine::VerticalLayout>();
    layout->controlChildHeight = true;
    layout->controlChildWidth = true;
    Node* row = scene.CreateNode("Row", list);
    Label* label = row->AddComponent<Label>();
    label->fontSize = 20.0f;
    label->text = "热浪";
    auto* typist = row->AddComponent<Typist>();
    typist->label = label;
    scene.Begin();
    const auto frame = [&] {
        scene.Tick(1.0f / 60.0f);
        scene.LateFrame();
    };
    frame();
    const float line = 1.448f * 20.0f;
    ASSERT_NEAR(row->rect.Size().y, line, 0.05f);

    typist->StartSequence(typist->Type());
    frame();  // the sequence writes the text after the frame's updates
    EXPECT_NEAR(row->rect.Size().y, 3 * line, 0.05f);

    row->SetActive(false);
    frame();
    // Changed while the row is inactive, with a whole frame passing before it is shown again. The
    // change must not be forgotten: the row has to come back from three lines to one in the first
    // frame after it is activated.
    label->text = "热浪";
    frame();
    row->SetActive(true);
    frame();
    EXPECT_NEAR(row->rect.Size().y, line, 0.05f);
}

TEST_F(LabelTest, BrokenFontMeasuresAsEmpty) {
    // The label keeps just a pointer to the font, so this object has to stay in scope for the
    // calls below.
    const engine::Font broken = engine::Font::FromBytes(std::vector<std::uint8_t>(64, 0xAB), "garbage");
    Label* label = MakeLabel("热浪来袭", {100, 60});
    label->font = &broken;
    EXPECT_TRUE(label->Layout().Glyphs().empty());
    EXPECT_EQ(label->PreferredSize(100.0f), Vector2(0.0f, 0.0f));
    // Counting works on the parsed text and needs no font, while everything that is drawn or
    // measured does.
    EXPECT_EQ(label->DisplayableCharacterCount(), 4);  // the text is still the text
    EXPECT_TRUE(label->VisibleGlyphs().empty());
}

}  // namespace
