// engine/text/TextLayout.cpp
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/LineBreakRules.h"

namespace engine {

namespace {

// A line measured at width W must fit again in a box W wide; the sums are identical, the
// tolerance only absorbs boxes rounded by a layout.
constexpr float kFitTolerance = 0.01f;
// A tab takes a fixed four spaces' width wherever it stands; there are no tab stops.
constexpr int kSpacesPerTab = 4;

struct Alignment {
    int horizontal;  // 0 left, 1 centre, 2 right
    int vertical;    // 0 top, 1 middle, 2 bottom
};

// Relies on TextAlignment listing its values in rows of three, left to right and top to bottom:
// BottomCenter is 7, so 7 % 3 = 1 (centre) and 7 / 3 = 2 (bottom).
Alignment Split(TextAlignment a) {
    const int value = static_cast<int>(a);
    return {value % 3, value / 3};
}

}  // namespace

bool TextLayout::Update(const RichText& text, const TextLayoutSettings& settings) {
    if (computed_ && textVersion_ == text.Version() && settings_ == settings) return false;
    Compute(text, settings);
    return true;
}

// Works in two passes. The first breaks the text into lines, with glyph x measured from the line's
// own start and y left at 0; the second, once the number of lines gives the block's height, moves
// every line and its glyphs into the box.
void TextLayout::Compute(const RichText& text, const TextLayoutSettings& s) {
    glyphs_.clear();
    lines_.clear();
    colors_ = text.Colors();
    measured_ = {0.0f, 0.0f};
    lineHeight_ = 0.0f;
    settings_ = s;
    textVersion_ = text.Version();
    // Set ahead of the early returns, so an empty result is remembered too and Update does not
    // repeat it for the same input.
    computed_ = true;
    ++revision_;

    const Font* font = s.font;
    const float scale = font ? font->ScaleForPixelSize(s.fontSize) : 0.0f;
    if (scale == 0.0f) return;  // no font, an unloaded font or a meaningless size: empty
    const std::vector<RichText::Item>& items = text.Items();
    const bool hasContent = std::any_of(items.begin(), items.end(), [](const RichText::Item& item) {
        return item.kind != RichText::ItemKind::Indent;
    });
    // Indent items alone make no line, so line count, line height and measured size stay zero. A
    // single space or <br> is content and does make lines.
    if (!hasContent) return;

    const FontVerticalMetrics metrics = font->VerticalMetrics(s.fontSize);
    const float natural = metrics.LineHeight();
    const float spacing = std::isfinite(s.lineSpacing) && s.lineSpacing > 0.0f ? s.lineSpacing : 1.0f;
    lineHeight_ = natural * spacing;
    const float maxWidth = s.boxSize.x;
    // An infinite or NaN width turns wrapping off, since no line could be compared with it.
    const bool wrap = s.wrapping && std::isfinite(maxWidth);
    const float tabAdvance = static_cast<float>(kSpacesPerTab * font->LookUp(U' ').advanceUnits) * scale;

    // A place where the line being built may end: everything from `item` on moves down.
    struct BreakPoint {
        std::size_t item = 0;
        std::size_t glyphCount = 0;
        float ink = 0.0f;
        LineIndent indent;
        int nextCharacter = 0;
    };

    // These carry over from line to line: the indent stays in force until another Indent item, and
    // the character number runs through the whole text.
    LineIndent indent;
    int nextCharacter = 0;
    bool paragraphStart = true;
    float widest = 0.0f;
    std::size_t i = 0;
    while (true) {
        LaidOutLine line;
        line.firstGlyph = static_cast<int>(glyphs_.size());
        const int lineIndex = static_cast<int>(lines_.size());
        // Only a paragraph's first line is indented; a line that follows a soft break starts at 0.
        float x = paragraphStart ? indent.ToPixels(s.fontSize) : 0.0f;
        float ink = 0.0f;
        bool placed = false;
        int previousGlyph = 0;
        char32_t previous = 0;
        bool haveBreak = false;
        BreakPoint breakPoint;
        std::size_t next = items.size();
        bool hardBreak = false;
        bool softBreak = false;

        std::size_t j = i;
        for (; j < items.size(); ++j) {
            const RichText::Item& item = items[j];
            if (item.kind == RichText::ItemKind::LineBreak) {
                hardBreak = true;
                next = j + 1;
                // A "\n" uses up a character number and <br> does not, which keeps characterIndex
                // in step with RichText's count.
                if (item.counted) ++nextCharacter;
                break;
            }
            if (item.kind == RichText::ItemKind::Indent) {
                indent = item.indent;
                const float amount = indent.ToPixels(s.fontSize);
                // Before the first character the new indent replaces the one already applied: 40
                // px in force and a 10 px tag give x = 10, not 50. Later in the line the amount is
                // added to the pen.
                x = placed ? x + amount : amount;
                continue;
            }
            const char32_t cp = item.codepoint;
            const bool isTab = cp == U'\t';
            const Font::Glyph glyph = isTab ? Font::Glyph{0, 0} : font->LookUp(cp);
            // Index 0 marks a tab or a character the font lacks, and neither side of such a gap is
            // kerned.
            const float kern = previousGlyph != 0 && glyph.index != 0
                                   ? static_cast<float>(font->KerningUnits(previousGlyph, glyph.index)) * scale
                                   : 0.0f;
            // Recorded before the character at j is placed, so the saved state is that of a line
            // ending just in front of it. A later opportunity overwrites an earlier one, which
            // makes the line as long as possible.
            if (placed && LineBreakRules::CanBreakBetween(previous, cp)) {
                haveBreak = true;
                breakPoint = {j, glyphs_.size(), ink, indent, nextCharacter};
            }
            const float advance = isTab ? tabAdvance : static_cast<float>(glyph.advanceUnits) * scale;
            const float right = x + kern + advance;
            const bool blank = LineBreakRules::IsBreakingSpace(cp);
            // Requiring a placed character puts at least one on each line, so the loop moves
            // forward even in a box of zero width. At width 100 with the pen at 96, a letter 8
            // wide reaches 104 and breaks; a space or closing punctuation stays on the line.
            if (wrap && placed && right > maxWidth + kFitTolerance && !blank &&
                !LineBreakRules::IsClosingPunctuation(cp)) {
                softBreak = true;
                if (haveBreak) {
                    // The items from the break on are read again for the next line, so all they
                    // changed has to be undone. Without restoring the counter their characters
                    // would be numbered twice, and without the indent a tag among them would apply
                    // too early.
                    glyphs_.resize(breakPoint.glyphCount);
                    ink = breakPoint.ink;
                    indent = breakPoint.indent;
                    nextCharacter = breakPoint.nextCharacter;
                    next = breakPoint.item;
                } else {
                    next = j;  // one word wider than the line: break between its letters
                }
                break;
            }
            // Blanks and missing glyphs still advance the pen and the counter below, so
            // characterIndex may skip numbers from one listed glyph to the next.
            if (glyph.index != 0 && !blank) {
                LaidOutGlyph out;
                out.codepoint = cp;
                out.glyphIndex = glyph.index;
                out.position = {x + kern, 0.0f};
                out.characterIndex = nextCharacter;
                out.line = lineIndex;
                out.colorIndex = item.colorIndex;
                glyphs_.push_back(out);
            }
            ++nextCharacter;
            x = right;
            placed = true;
            previousGlyph = glyph.index;
            previous = cp;
            // Ink stops at the last non-blank character, so trailing spaces do not push a centred
            // or right-aligned line to the left.
            if (!blank) ink = x;
        }

        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        line.width = ink;
        widest = std::max(widest, ink);
        lines_.push_back(line);
        // After a hard break the loop runs once more even with no items left, so "a\n" gives two
        // lines, the second empty.
        if (!hardBreak && !softBreak) break;  // the end of the text
        paragraphStart = hardBreak;
        i = next;
    }

    measured_ = {widest, lineHeight_ * static_cast<float>(lines_.size())};

    const Alignment align = Split(s.alignment);
    const float blockHeight = measured_.y;
    const float boxTop = s.boxMin.y + s.boxSize.y;
    // Top edge of the block, with y up. In a box from 0 to 100, a block 40 high in the middle
    // starts at 50 + 20 = 70 and ends at 30.
    const float blockTop = align.vertical == 0   ? boxTop
                           : align.vertical == 1 ? s.boxMin.y + s.boxSize.y * 0.5f + blockHeight * 0.5f
                                                 : s.boxMin.y + blockHeight;
    // Distance from the top of a line's slot down to its baseline. With ascent 20, line gap 4,
    // natural height 30 and spacing 1.2 the slot is 36 high, and the baseline lies 3 + 2 + 20 = 25
    // below its top.
    const float baselineInSlot = (lineHeight_ - natural) * 0.5f + metrics.lineGap * 0.5f + metrics.ascent;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        LaidOutLine& line = lines_[k];
        const float alignWidth = wrap ? std::min(line.width, maxWidth) : line.width;
        const float offset = align.horizontal == 0   ? 0.0f
                             : align.horizontal == 1 ? (s.boxSize.x - alignWidth) * 0.5f
                                                     : s.boxSize.x - alignWidth;
        line.left = s.boxMin.x + offset;
        line.baseline = blockTop - static_cast<float>(k) * lineHeight_ - baselineInSlot;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            LaidOutGlyph& glyph = glyphs_[static_cast<std::size_t>(g)];
            glyph.position.x += line.left;
            glyph.position.y = line.baseline;
        }
    }
}

std::span<const LaidOutGlyph> TextLayout::VisibleGlyphs(int maxVisibleCharacters) const {
    if (maxVisibleCharacters < 0) return glyphs_;
    // The binary search needs characterIndex to ascend through glyphs_; Compute ensures it by
    // adding glyphs in text order and rewinding the counter with them.
    const auto end = std::partition_point(glyphs_.begin(), glyphs_.end(), [&](const LaidOutGlyph& g) {
        return g.characterIndex < maxVisibleCharacters;
    });
    return {glyphs_.data(), static_cast<std::size_t>(end - glyphs_.begin())};
}

Color TextLayout::GlyphColor(const LaidOutGlyph& glyph, Color labelColor) const {
    if (glyph.colorIndex < 0 || static_cast<std::size_t>(glyph.colorIndex) >= colors_.size()) return labelColor;
    Color run = colors_[static_cast<std::size_t>(glyph.colorIndex)];
    // The smaller alpha wins, they are not multiplied: a run at 0.5 under a label at 0.8 stays at
    // 0.5, and under a label at 0.3 it drops to 0.3.
    run.a = std::min(run.a, labelColor.a);
    return run;
}

}  // namespace engine
