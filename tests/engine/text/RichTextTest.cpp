// tests/engine/text/RichTextTest.cpp — the markup: what is drawn, what is counted, what
// colour each character takes.
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::LineIndent;
using engine::RichText;
using Kind = RichText::ItemKind;

// The count and the plain text are checked side by side because they can differ in length: a <br>
// appears in the plain text as a line feed but is left out of the count. In the long case 14
// characters precede the break and 11 follow it, giving 25.
TEST(RichText, CountsDisplayableCharactersOnly) {
    const struct {
        const char* text;
        int count;
        const char* plain;
    } cases[] = {
        {"", 0, ""},
        {"热浪", 2, "热浪"},
        {"<color=#FF0000FF>热浪</color>来袭", 4, "热浪来袭"},
        {"时间太早，您现在还无法入眠。<br>等到<color=#B01C08FF>2点00分</color>再试试。", 25,
         "时间太早，您现在还无法入眠。\n等到2点00分再试试。"},
        {"<line-indent=2em>设置商品标题", 6, "设置商品标题"},
        {"a\nb", 3, "a\nb"},         // a line feed is a character (the typewriter reveals it)
        {"a<br>b", 2, "a\nb"},       // <br> is markup
        {"a b\tc", 5, "a b\tc"},     // blanks count
        {"a\r\nb", 3, "a\nb"},       // carriage returns are dropped
        {"<COLOR=#00ff00>x</Color><BR>", 1, "x\n"},
        {"\xE2\x80\x8B\xEF\xBB\xBFok", 2, "ok"},  // zero-width space and BOM are dropped
    };
    for (const auto& c : cases) {
        const RichText rich = RichText::Parse(c.text);
        EXPECT_EQ(rich.DisplayableCharacterCount(), c.count) << c.text;
        EXPECT_EQ(rich.PlainText(), c.plain) << c.text;
    }
}

TEST(RichText, MalformedOrUnknownTagsAreLiteralText) {
    // Paired by position with the expected list below, so a new case needs an entry at the same
    // place in both.
    const char* cases[] = {
        "a<b",
        "3 < 5 and 6 > 4",
        "<3",
        "<color=red>红</color>",
        "<color=#12345>x",
        "<color=#GGHHIIJJ>x",
        "<b>粗</b>",
        "<line-indent=-2em>x",
        "<line-indent=em>x",
        "<line-indent=2cm>x",
        "<br",
        "<<br>",
        "<>",
    };
    // A tag that is not understood is kept as typed, and reading goes on right after its first
    // character. So in "<<br>" the first bracket is text and the <br> behind it still breaks the
    // line.
    const std::vector<std::string> expected = {
        "a<b",
        "3 < 5 and 6 > 4",
        "<3",
        "<color=red>红",          // the stray </color> closes nothing and is dropped
        "<color=#12345>x",
        "<color=#GGHHIIJJ>x",
        "<b>粗</b>",
        "<line-indent=-2em>x",
        "<line-indent=em>x",
        "<line-indent=2cm>x",
        "<br",
        "<\n",
        "<>",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RichText rich = RichText::Parse(cases[i]);
        EXPECT_EQ(rich.PlainText(), expected[i]) << cases[i];
    }
}

TEST(RichText, ColourRunsNestAsAStack) {
    // Each opening tag covers the one before it and each closing tag uncovers it again: b takes
    // colour 0, c colour 1, d colour 0 again, and e none, shown as -1. The second </color> before
    // f finds nothing open and is ignored.
    const RichText rich = RichText::Parse("a<color=#FF000080>b<color=#00FF00>c</color>d</color>e</color>f");
    std::string letters;
    std::vector<int> runs;
    for (const RichText::Item& item : rich.Items()) {
        // Colour tags leave no item of their own; they show only in the colorIndex of the
        // characters.
        ASSERT_EQ(item.kind, Kind::Character);
        letters.push_back(static_cast<char>(item.codepoint));
        runs.push_back(item.colorIndex);
    }
    EXPECT_EQ(letters, "abcdef");
    ASSERT_EQ(rich.Colors().size(), 2u);
    EXPECT_EQ(rich.Colors()[0], Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(rich.Colors()[1], Color(0.0f, 1.0f, 0.0f, 1.0f));  // #RRGGBB is opaque
    EXPECT_EQ(runs, (std::vector<int>{-1, 0, 1, 0, -1, -1}));
}

TEST(RichText, SameColourTwiceSharesOneEntry) {
    const RichText rich = RichText::Parse("<color=#B01C08FF>1</color> <color=#b01c08ff>2</color>");
    // Entries are matched by colour value, so the different case of the hex digits does not
    // matter.
    EXPECT_EQ(rich.Colors().size(), 1u);
    // Item 1 is the space between the two tags, so 0 and 2 are the digits.
    EXPECT_EQ(rich.Items()[0].colorIndex, rich.Items()[2].colorIndex);
}

TEST(RichText, BreaksAndIndentsBecomeMarkers) {
    const RichText rich = RichText::Parse("<line-indent=2em>甲<br>乙\n<line-indent=120px>丙<line-indent=0>丁</line-indent>");
    std::vector<Kind> kinds;
    for (const RichText::Item& item : rich.Items()) kinds.push_back(item.kind);
    // A <br> and a line feed give the same kind of item; only the counted flag tells them apart.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Indent, Kind::Character, Kind::LineBreak, Kind::Character,
                                        Kind::LineBreak, Kind::Indent, Kind::Character, Kind::Indent,
                                        Kind::Character, Kind::Indent}));
    const auto& items = rich.Items();
    EXPECT_EQ(items[0].indent, (LineIndent{2.0f, LineIndent::Unit::Em}));
    EXPECT_FALSE(items[2].counted);  // <br>
    EXPECT_TRUE(items[4].counted);   // \n
    EXPECT_EQ(items[5].indent, (LineIndent{120.0f, LineIndent::Unit::Pixels}));
    // A bare 0 is accepted without a unit. The closing tag also gives an indent of zero; it does
    // not return to the 120px set earlier, unlike the colour stack.
    EXPECT_EQ(items[7].indent.ToPixels(28.0f), 0.0f);
    EXPECT_EQ(items[9].indent.ToPixels(28.0f), 0.0f);
    // 2 em at a 28 px font is 56 px.
    EXPECT_EQ(items[0].indent.ToPixels(28.0f), 56.0f);
}

TEST(RichText, BrokenUtf8ReadsAsReplacementCharacters) {
    // The literal is split before b because b is a hex digit and would otherwise be taken into the
    // \x83 escape.
    const RichText rich = RichText::Parse("a\xFF\xE7\x83" "b");  // a stray byte and a cut-off 热
    // The byte FF gives one replacement character and the cut-off pair E7 83 gives one more, not
    // one per byte; with a and b that makes four.
    ASSERT_EQ(rich.DisplayableCharacterCount(), 4);
    EXPECT_EQ(rich.Items()[0].codepoint, U'a');
    EXPECT_EQ(rich.Items()[1].codepoint, 0xFFFDu);
    // The cut-off sequence must not swallow the valid character after it.
    EXPECT_EQ(rich.Items()[3].codepoint, U'b');
}

TEST(RichText, EveryParseHasItsOwnVersion) {
    const RichText a = RichText::Parse("同");
    const RichText b = RichText::Parse("同");
    // The version identifies a parse, not its text. Equal text may have different versions, so
    // different versions do not prove that the text changed.
    EXPECT_NE(a.Version(), b.Version());
    EXPECT_NE(a.Version(), RichText().Version());
}

}  // namespace
