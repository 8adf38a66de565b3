// tests/engine/text/TextLayoutTest.cpp — line breaking and placement with the shipped font.
//
// At 20 px an ideograph is exactly 20 px wide, which keeps the expected numbers readable.
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"
#include "tests/engine/text/TextTestFonts.h"

namespace {

using engine::LaidOutGlyph;
using engine::LineBreakRules;
using engine::RichText;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::Vector2;

constexpr float kSize = 20.0f;
// At 20 px a line is 28.96 px high and its baseline lies 23.2 px below its top. The exact
// positions expected further down are built from these two values.
const float kLineHeight = 1.448f * kSize;  // Noto Sans CJK: ascent 1.16 em + descent 0.288 em
const float kAscent = 1.16f * kSize;

// Nearly 80 characters with no blank among them, so each line break has to fall between ideographs
// or punctuation. It mixes opening and closing quotes, commas, full stops and a doubled ellipsis
// to exercise the rules for line starts and line ends.
const char* const kStory =
    "热浪来袭，城市像一口蒸锅。房东平淡是福发来消息：“本周房租五百元，请按时交纳。”"
    "你看了看钱包，只剩两百块！怎么办？先去便利店打工吧；至少那里有空调、有冰水……";

// The font is a function-local static, so the stored pointer stays valid for any layout built from
// these settings.
TextLayoutSettings Box(float width, bool wrapping = true, float height = 0.0f) {
    TextLayoutSettings s;
    s.font = &heatwave_test::ShippedRegular();
    s.fontSize = kSize;
    s.wrapping = wrapping;
    s.boxSize = {width, height};
    return s;
}

// The parsed text is a temporary that ends with the Compute statement. Whatever a test reads
// afterwards, run colours included, has to come from the layout itself.
TextLayout Lay(const std::string& text, const TextLayoutSettings& settings) {
    TextLayout layout;
    layout.Compute(RichText::Parse(text), settings);
    return layout;
}

// Groups glyphs by their line number, which must lie in 0 to LineCount() - 1 because it is used as
// an index unchecked. A line without glyphs stays in the result as an empty string, so the vector
// always has LineCount() entries.
std::vector<std::u32string> LineTexts(const TextLayout& layout) {
    std::vector<std::u32string> lines(static_cast<std::size_t>(layout.LineCount()));
    for (const LaidOutGlyph& g : layout.Glyphs()) lines[static_cast<std::size_t>(g.line)].push_back(g.codepoint);
    return lines;
}

// Keeps the order in which the layout stores its glyphs, so comparing the result with the source
// text finds a reordered glyph as well as a lost one.
std::u32string AllGlyphs(const TextLayout& layout) {
    std::u32string all;
    for (const LaidOutGlyph& g : layout.Glyphs()) all.push_back(g.codepoint);
    return all;
}

// Builds the glyph sequence to expect from a text: blanks take up room but produce no glyph. It
// asks LineBreakRules what a blank is, so the expectation follows the engine's own rule.
std::u32string WithoutBlanks(std::string_view text) {
    std::u32string out;
    for (const char32_t cp : engine::Utf8::Decode(text)) {
        if (!LineBreakRules::IsBreakingSpace(cp)) out.push_back(cp);
    }
    return out;
}

TEST(TextLayout, ChineseWrapsToTheBoxAndNoLineStartsWithClosingPunctuation) {
    const std::u32string story = WithoutBlanks(kStory);
    // Starts at two ideographs per line. The step of 7 px makes nearly all widths fall between
    // multiples of 20, so the space left over at the line end varies.
    for (float width = 40.0f; width <= 400.0f; width += 7.0f) {
        const TextLayout layout = Lay(kStory, Box(width));
        EXPECT_EQ(AllGlyphs(layout), story) << width;  // nothing lost, nothing reordered
        const auto lines = LineTexts(layout);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // This one is an ASSERT because front() and back() below are undefined on an empty
            // string.
            ASSERT_FALSE(lines[k].empty()) << width;
            if (k > 0) {
                EXPECT_FALSE(LineBreakRules::IsClosingPunctuation(lines[k].front()))
                    << "width " << width << " line " << k << " starts with "
                    << engine::Utf8::Encode(lines[k].substr(0, 1));
            }
            // An opening quote has to move down together with the word it opens.
            EXPECT_FALSE(LineBreakRules::IsOpeningPunctuation(lines[k].back())) << width;
            // Only punctuation that was pulled up may stick out past the edge.
            const auto& line = layout.Lines()[k];
            // Walks back from the line end and allows 20 px for each closing mark in a row. For a
            // 100 px box, a line of five ideographs and a comma measures 120; minus a hang of 20
            // that leaves 100, which fits. Any other character ends the walk, so an ideograph past
            // the edge still fails.
            float hang = 0.0f;
            for (auto it = lines[k].rbegin(); it != lines[k].rend() && LineBreakRules::IsClosingPunctuation(*it); ++it) {
                hang += kSize;
            }
            EXPECT_LE(line.width - hang, width + 0.01f) << "width " << width << " line " << k;
        }
        // Below 60 px the bound width - 60 is negative and would prove nothing. The three cells of
        // slack cover the part of a cell left over and characters that moved down to keep the
        // punctuation rules.
        if (width >= 60.0f) {
            EXPECT_GT(layout.Lines()[0].width, width - 3 * kSize) << width;  // lines are filled
        }
    }
}

TEST(TextLayout, PunctuationAtTheEdgeHangsInsteadOfStartingALine) {
    // Five ideographs fill 100 px exactly; the comma after them hangs past the edge.
    const TextLayout layout = Lay("一二三四五，六七八九十。", Box(100.0f));
    const auto lines = LineTexts(layout);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"一二三四五，");
    EXPECT_EQ(lines[1], U"六七八九十。");
    // The reported width includes the hanging mark: 6 × 20 = 120 in a box of 100. The second line
    // ends in a hanging full stop and comes out equally wide.
    EXPECT_FLOAT_EQ(layout.Lines()[0].width, 120.0f);
    EXPECT_FLOAT_EQ(layout.MeasuredSize().x, 120.0f);
}

TEST(TextLayout, LatinBreaksAtSpacesAndKeepsWordsWhole) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const std::vector<std::u32string> words = {U"the", U"quick", U"brown", U"fox", U"jumps", U"over", U"the", U"lazy", U"dog"};
    // With wrapping off the box width of 0 has no effect, so this measures the text on a single
    // line.
    const float full = Lay(text, Box(0.0f, false)).MeasuredSize().x;
    // Widths are derived from the measured text, not fixed, so they suit the font's letter widths.
    // A sixth of the 43 characters still has room for the longest word, five letters, and staying
    // below the full width forces at least two lines.
    for (float width = full / 6.0f; width < full; width += 9.0f) {
        const TextLayout layout = Lay(text, Box(width));
        EXPECT_GT(layout.LineCount(), 1) << width;
        std::size_t next = 0;
        for (const std::u32string& line : LineTexts(layout)) {
            // Takes whole words until they have at least as many letters as the line. For
            // "thequick" it stops after two words and matches; a line cut to "thequi" would still
            // collect "thequick" and differ. Lines contain no spaces here because blanks have no
            // glyphs.
            std::u32string joined;
            while (next < words.size() && joined.size() < line.size()) joined += words[next++];
            EXPECT_EQ(joined, line) << "width " << width << ": a word was split";
        }
        // Catches words lost at the end, which the comparison line by line would not notice.
        EXPECT_EQ(next, words.size());
        for (const auto& line : layout.Lines()) EXPECT_LE(line.width, width + 0.01f) << width;
    }
}

TEST(TextLayout, WordLongerThanTheLineBreaksBetweenLetters) {
    const TextLayout layout = Lay("a Supercalifragilisticexpialidocious b", Box(90.0f));
    EXPECT_EQ(AllGlyphs(layout), U"aSupercalifragilisticexpialidociousb");
    const auto lines = LineTexts(layout);
    // The short word, at least two pieces of the long one, and the rest.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], U"a");  // the long word starts on a line of its own
    for (const auto& line : layout.Lines()) EXPECT_LE(line.width, 90.01f);
}

TEST(TextLayout, MeasuredHeightIsLinesTimesLineHeight) {
    int previousLines = 0;
    // The widths shrink from one pass to the next, so the line count may stay or grow but never
    // fall.
    for (const float width : {1000.0f, 400.0f, 200.0f, 100.0f, 60.0f}) {
        const TextLayout layout = Lay(kStory, Box(width));
        EXPECT_GE(layout.LineCount(), previousLines) << width;
        EXPECT_NEAR(layout.LineHeight(), kLineHeight, 0.01f);
        EXPECT_NEAR(layout.MeasuredSize().y, layout.LineCount() * kLineHeight, 0.05f) << width;
        previousLines = layout.LineCount();
    }
    // previousLines now holds the count for 60 px. With three ideographs to a line, the story
    // needs well over ten lines.
    EXPECT_GT(previousLines, 10);

    TextLayoutSettings spaced = Box(100.0f);
    spaced.lineSpacing = 1.5f;
    const TextLayout loose = Lay(kStory, spaced);
    // The factor applies to the height of every line. Extra space put only between lines would
    // make the block less than 1.5 times as high.
    EXPECT_NEAR(loose.MeasuredSize().y, Lay(kStory, Box(100.0f)).MeasuredSize().y * 1.5f, 0.1f);
}

TEST(TextLayout, ExplicitBreaksWithAndWithoutWrapping) {
    // The box is 60 px wide and holds three ideographs, so ten of them wrap as 3 + 3 + 3 + 1. For
    // texts with characters and no wrapping, n breaks give n + 1 lines, whether written as a tag
    // or a line feed.
    const struct {
        const char* text;
        bool wrapping;
        int lines;
    } cases[] = {
        {"甲<br>乙\n丙", false, 3},
        {"甲<br>乙\n丙", true, 3},
        {"a\n", false, 2},          // a closing line feed opens an empty last line
        {"\n\n", false, 3},
        {"", false, 0},
        {"<color=#FFFFFF></color>", true, 0},  // markup alone is nothing
        {"一二三四五六七八九十", false, 1},   // without wrapping the width is ignored
        {"一二三四五六七八九十", true, 4},
    };
    for (const auto& c : cases) {
        const TextLayout layout = Lay(c.text, Box(60.0f, c.wrapping));
        EXPECT_EQ(layout.LineCount(), c.lines) << c.text << " wrapping " << c.wrapping;
        // Empty lines count with their full height: two line feeds alone measure three lines,
        // 86.88 px.
        EXPECT_NEAR(layout.MeasuredSize().y, c.lines * kLineHeight, 0.05f) << c.text;
    }
}

TEST(TextLayout, LineIndentStartsEachParagraph) {
    // Box 100 px: an indented first line holds three ideographs, a wrapped one five.
    const TextLayout layout = Lay("<line-indent=2em>甲乙丙丁戊己庚辛<br>壬癸", Box(100.0f));
    const auto lines = LineTexts(layout);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"甲乙丙");
    EXPECT_EQ(lines[1], U"丁戊己庚辛");
    EXPECT_EQ(lines[2], U"壬癸");
    // Glyphs are numbered through the whole text and the break has none: 0 to 2 are on the first
    // line, 3 to 7 on the wrapped one, and 8 is the first after the break.
    const auto& glyphs = layout.Glyphs();
    EXPECT_FLOAT_EQ(glyphs[0].position.x, 40.0f);  // 2 em
    EXPECT_FLOAT_EQ(glyphs[3].position.x, 0.0f);   // a wrapped line is not a new paragraph
    EXPECT_FLOAT_EQ(glyphs[8].position.x, 40.0f);  // after <br> the indent still holds
    // The indent is part of the line's width: 40 + 3 × 20.
    EXPECT_FLOAT_EQ(layout.Lines()[0].width, 100.0f);

    // The reset stands behind the second character, whose paragraph has already been indented, so
    // it first shows in the third.
    const TextLayout pixels = Lay("<line-indent=120px>甲\n乙<line-indent=0>\n丙", Box(300.0f));
    ASSERT_EQ(pixels.Glyphs().size(), 3u);
    EXPECT_FLOAT_EQ(pixels.Glyphs()[0].position.x, 120.0f);
    EXPECT_FLOAT_EQ(pixels.Glyphs()[1].position.x, 120.0f);
    EXPECT_FLOAT_EQ(pixels.Glyphs()[2].position.x, 0.0f);  // reset

    const TextLayout midLine = Lay("甲<line-indent=30px>乙", Box(300.0f));
    // 20 px for the first ideograph plus the 30 px of the tag.
    EXPECT_FLOAT_EQ(midLine.Glyphs()[1].position.x, 50.0f);  // inside a line it inserts space
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheBox) {
    // A 40 px line in a 100 × 100 box centred on the pivot (y up).
    const float boxTop = 50.0f, boxBottom = -50.0f;
    // The baseline lies one ascent below the top of the text block. At the top that is 50 - 23.2 =
    // 26.8. In the middle the block's top is half a line above zero, 14.48 - 23.2 = -8.72. At the
    // bottom it is one line above the edge, -50 + 28.96 - 23.2 = -44.24.
    const struct {
        TextAlignment alignment;
        float x;
        float baseline;
    } cases[] = {
        {TextAlignment::TopLeft, -50.0f, boxTop - kAscent},
        {TextAlignment::TopCenter, -20.0f, boxTop - kAscent},
        {TextAlignment::TopRight, 10.0f, boxTop - kAscent},
        {TextAlignment::MiddleCenter, -20.0f, kLineHeight / 2 - kAscent},
        {TextAlignment::BottomLeft, -50.0f, boxBottom + kLineHeight - kAscent},
        {TextAlignment::BottomRight, 10.0f, boxBottom + kLineHeight - kAscent},
    };
    for (const auto& c : cases) {
        TextLayoutSettings s = Box(100.0f, true, 100.0f);
        // boxMin is the lower left corner; with a size of 100 the box runs from -50 to 50 on both
        // axes.
        s.boxMin = {-50.0f, -50.0f};
        s.alignment = c.alignment;
        const TextLayout layout = Lay("甲乙", s);
        ASSERT_EQ(layout.Glyphs().size(), 2u);
        EXPECT_NEAR(layout.Glyphs()[0].position.x, c.x, 0.01f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(layout.Glyphs()[0].position.y, c.baseline, 0.05f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(layout.Glyphs()[1].position.x, c.x + 20.0f, 0.01f);
    }
}

TEST(TextLayout, RightAlignmentIgnoresTrailingBlanksAndHangingPunctuation) {
    TextLayoutSettings s = Box(100.0f);
    s.alignment = TextAlignment::TopRight;
    const TextLayout blanks = Lay("甲乙   ", s);
    // The three blanks count neither for placement nor for the measured size: 100 - 40 = 60.
    EXPECT_FLOAT_EQ(blanks.Glyphs()[0].position.x, 60.0f);
    EXPECT_FLOAT_EQ(blanks.MeasuredSize().x, 40.0f);

    const TextLayout hanging = Lay("一二三四五，", s);  // the comma hangs outside the right edge
    // Alignment uses the 100 px of the five ideographs. Counting the comma would start the line at
    // -20.
    EXPECT_FLOAT_EQ(hanging.Glyphs()[0].position.x, 0.0f);
    EXPECT_FLOAT_EQ(hanging.Glyphs()[5].position.x, 100.0f);
}

TEST(TextLayout, MissingCharactersLeaveHalfAnEmGap) {
    // Spelled as a number so the font script does not add it to the shipped subset.
    std::string text = "甲";
    engine::Utf8::Append(text, 0x9F98);
    text += "乙";
    const TextLayout layout = Lay(text, Box(0.0f, false));
    ASSERT_EQ(layout.Glyphs().size(), 2u);
    // 20 px for the first ideograph plus a 10 px gap; the second ideograph then brings the width
    // to 50.
    EXPECT_FLOAT_EQ(layout.Glyphs()[1].position.x, 30.0f);
    EXPECT_FLOAT_EQ(layout.MeasuredSize().x, 50.0f);
    // The missing character has no glyph but keeps its place in the count, so indices still match
    // the text.
    EXPECT_EQ(layout.Glyphs()[1].characterIndex, 2);
}

TEST(TextLayout, ColoursAndCharacterIndicesFollowTheMarkup) {
    const TextLayout layout = Lay("a <color=#B01C0880>热浪</color>\nb", Box(0.0f, false));
    const auto& g = layout.Glyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].colorIndex, -1);
    EXPECT_EQ(g[1].colorIndex, 0);
    EXPECT_EQ(g[3].colorIndex, -1);
    // a=0, space=1, 热=2, 浪=3, \n=4, b=5
    EXPECT_EQ(g[1].characterIndex, 2);
    EXPECT_EQ(g[3].characterIndex, 5);
    // The argument is a number of characters, not glyphs, and -1 means no limit. Five characters
    // are a, the space, two ideographs and the line feed, of which three have glyphs. A number
    // beyond the end shows everything.
    EXPECT_EQ(layout.VisibleGlyphs(-1).size(), 4u);
    EXPECT_EQ(layout.VisibleGlyphs(0).size(), 0u);
    EXPECT_EQ(layout.VisibleGlyphs(2).size(), 1u);  // the space shows nothing
    EXPECT_EQ(layout.VisibleGlyphs(5).size(), 3u);
    EXPECT_EQ(layout.VisibleGlyphs(99).size(), 4u);

    const engine::Color label{1.0f, 1.0f, 1.0f, 0.25f};
    EXPECT_EQ(layout.GlyphColor(g[0], label), label);
    // The run's own alpha is 0x80, about 0.502. The smaller of run and label wins, giving 0.25
    // here; multiplying the two would give about 0.125.
    const engine::Color run = layout.GlyphColor(g[1], label);
    EXPECT_NEAR(run.r, 0xB0 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(run.a, 0.25f);  // no more opaque than the label
    EXPECT_NEAR(layout.GlyphColor(g[1], engine::Color::White()).a, 128.0f / 255.0f, 1e-6f);
}

TEST(TextLayout, UnloadedFontLaysOutAsEmpty) {
    const engine::Font broken = engine::Font::FromBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "garbage");
    ASSERT_FALSE(broken.IsLoaded());
    // The cast gives both list elements the same type; with a bare nullptr the loop's list type
    // could not be deduced.
    for (const engine::Font* font : {&broken, static_cast<const engine::Font*>(nullptr)}) {
        TextLayoutSettings s = Box(100.0f);
        s.font = font;
        const TextLayout layout = Lay(kStory, s);
        EXPECT_EQ(layout.LineCount(), 0);
        EXPECT_TRUE(layout.Glyphs().empty());
        EXPECT_EQ(layout.MeasuredSize(), Vector2(0.0f, 0.0f));
    }
}

TEST(TextLayout, UpdateRecomputesOnlyWhenSomethingChanged) {
    TextLayout layout;
    const RichText text = RichText::Parse("热浪来袭");
    // Box builds new settings on each call, so the second Update returning false shows that
    // settings are compared by value.
    EXPECT_TRUE(layout.Update(text, Box(100.0f)));
    EXPECT_FALSE(layout.Update(text, Box(100.0f)));
    EXPECT_TRUE(layout.Update(text, Box(50.0f)));
    // 50 px holds two ideographs, so four need two lines.
    EXPECT_EQ(layout.LineCount(), 2);
    // Equal wording is not enough to count as unchanged. A caller that wants to skip the layout
    // work has to keep its RichText instead of parsing it again for each update.
    EXPECT_TRUE(layout.Update(RichText::Parse("热浪来袭"), Box(50.0f)));  // a new text
    TextLayoutSettings bigger = Box(50.0f);
    bigger.fontSize = 30.0f;
    EXPECT_TRUE(layout.Update(text, bigger));
}

}  // namespace
