// engine/text/TextLayout.h — places the characters of a rich text in a box.
//
// Coordinates are the label's local space, as everywhere in the interface toolkit: origin
// at the RectTransform's pivot, x to the right, y UP, in canvas pixels. The box is given by
// its bottom-left corner (RectTransform::LocalMin()) and its size. Each glyph's position is
// its pen point on the baseline; with a GlyphBitmap from Font::RasterizeGlyph the glyph's
// quad spans x from position.x + xoff to + width, and y from position.y - yoff (top) down
// by height.
//
// Lines are laid out top to bottom. Each line is lineSpacing × the font's natural line
// height (ascent - descent + line gap) tall, with the extra split above and below the
// glyphs. The measured size is the width of the longest line (blanks at line ends not
// counted, punctuation hanging past the edge counted) by the number of lines times the line
// height. Text is never clipped: vertical alignment places the block of lines against the
// top, middle or bottom of the box even when it is taller than the box.
//
// With wrapping on, lines break to the box width by LineBreakRules; a Latin word longer
// than the line breaks between letters, and closing punctuation that does not fit hangs
// past the right edge rather than start the next line (alignment then treats the line as
// exactly box-wide). Without wrapping, only "\n" and <br> break lines.
//
// Update() recomputes only when the text or a setting changed, so a label can call it
// every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/RichText.h"

namespace engine {

class Font;

enum class TextAlignment : std::uint8_t {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};

struct TextLayoutSettings {
    const Font* font = nullptr;
    float fontSize = 28.0f;     // pixel size of the em
    float lineSpacing = 1.0f;   // multiple of the font's natural line height
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrapping = true;
    Vector2 boxMin{0.0f, 0.0f};   // bottom-left corner of the box in label space
    Vector2 boxSize{0.0f, 0.0f};

    bool operator==(const TextLayoutSettings&) const = default;
};

struct LaidOutGlyph {
    char32_t codepoint = 0;
    int glyphIndex = 0;         // in the font
    Vector2 position;           // pen point on the baseline, label space
    int characterIndex = 0;     // among the text's displayable characters
    int line = 0;
    std::int16_t colorIndex = -1;  // into TextLayout::Colors(); -1: the label's colour
};

struct LaidOutLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float left = 0.0f;       // x where the line's pen starts, label space
    float width = 0.0f;
    float baseline = 0.0f;   // y, label space
};

class TextLayout {
public:
    // Lays the text out again when it or the settings differ from the last call; returns
    // whether it did.
    bool Update(const RichText& text, const TextLayoutSettings& settings);
    void Compute(const RichText& text, const TextLayoutSettings& settings);

    // The glyphs that draw something, in text order (blanks and characters the font lacks
    // take their room but are not listed).
    const std::vector<LaidOutGlyph>& Glyphs() const { return glyphs_; }
    // The first glyphs whose characterIndex is below maxVisibleCharacters (< 0: all): the
    // typewriter's visible part is always a prefix.
    std::span<const LaidOutGlyph> VisibleGlyphs(int maxVisibleCharacters) const;
    const std::vector<LaidOutLine>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    Vector2 MeasuredSize() const { return measured_; }
    float LineHeight() const { return lineHeight_; }
    const std::vector<Color>& Colors() const { return colors_; }
    // A glyph's colour: its run's colour, no more opaque than the label's own colour (so a
    // label fading out takes its coloured runs with it), or the label's colour.
    Color GlyphColor(const LaidOutGlyph& glyph, Color labelColor) const;

    const TextLayoutSettings& Settings() const { return settings_; }
    // Goes up by one with every computation, so a renderer can keep the quads it built from
    // this layout until the number moves.
    std::uint64_t Revision() const { return revision_; }

private:
    std::vector<LaidOutGlyph> glyphs_;
    std::vector<LaidOutLine> lines_;
    std::vector<Color> colors_;
    Vector2 measured_{0.0f, 0.0f};
    float lineHeight_ = 0.0f;
    TextLayoutSettings settings_;
    std::uint64_t textVersion_ = 0;
    std::uint64_t revision_ = 0;
    bool computed_ = false;
};

}  // namespace engine
