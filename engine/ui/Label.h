// engine/ui/Label.h — rich text on a node's rectangle.
//
// The fields are plain data, set freely by game code; the label notices what changed the
// next time it is asked for its layout, re-parses the text only when the text changed and
// re-lays it out only when the text, the font, the size settings or the rectangle changed.
// Colour and the visible-character limit never cost a layout.
//
// Text is UTF-8 with the markup of engine/text/RichText.h (<color>, <br>, <line-indent>).
// Layout() is in the node's local space (origin at the pivot, y up; see TextLayout.h), in
// the node's current rectangle; the renderer draws Layout().VisibleGlyphs(
// maxVisibleCharacters) coloured by GlyphColor().
//
// A label inside a vertical or flow layout (on the layout's node or on one of its
// children) tells the layout when its size may have changed (text, font, size, wrapping,
// spacing): at the end of each frame the interface service asks the labels of every
// shown layout whether their shape changed, and the layout rebuilds then. Labels
// elsewhere cost nothing per frame. Code that needs the new layout at once, in the middle
// of a frame, calls LayoutGroup::MarkLayoutForRebuild itself.
//
// Labels do not catch the pointer by default: a tap on a button's caption reaches the
// button.
#pragma once

#include <span>
#include <string>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Font;

class Label : public Graphic, public LayoutElement {
public:
    Label();

    std::string text;
    float fontSize = 28.0f;  // canvas pixels per em
    bool bold = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrapping = true;
    float lineSpacing = 1.0f;
    // How many displayable characters are drawn, from the start (the typewriter effect);
    // -1 draws them all.
    int maxVisibleCharacters = -1;
    // The face to set the text in; null means the shipped Regular or Bold by `bold`.
    const Font* font = nullptr;

    // Displayable characters of the text: markup and <br> excluded, spaces and "\n"
    // included.
    int DisplayableCharacterCount() const;
    // The text without its markup ("<br>" read as a line feed).
    std::string PlainText() const;
    const RichText& Parsed() const;

    // The layout in the node's current rectangle, recomputed only when something that
    // shapes it changed.
    const TextLayout& Layout() const;
    // The glyphs that are drawn under the visible-character limit.
    std::span<const LaidOutGlyph> VisibleGlyphs() const { return Layout().VisibleGlyphs(maxVisibleCharacters); }
    Color GlyphColor(const LaidOutGlyph& glyph) const { return Layout().GlyphColor(glyph, color); }

    // The text's size when wrapped to availableWidth (unwrapped when wrapping is off or
    // the width is not finite).
    Vector2 PreferredSize(float availableWidth) const override;

    const Font& ResolvedFont() const;

    // Whether what the label's size depends on changed since the last call (true on the
    // first); the interface service calls it for the labels that sit in layouts.
    bool NoticeShapeChange();

private:
    // What the label's size depends on, as last seen by NoticeShapeChange.
    struct Shape {
        std::string text;
        float fontSize = 0.0f;
        float lineSpacing = 0.0f;
        const Font* font = nullptr;
        bool bold = false;
        bool wrapping = false;
        bool seen = false;
    };

    TextLayoutSettings SettingsFor(Vector2 boxMin, Vector2 boxSize) const;

    mutable std::string parsedText_;
    mutable RichText parsed_;
    mutable bool hasParsed_ = false;
    mutable TextLayout layout_;
    // Layouts ask for the preferred size at two widths in turn (unbounded, then the width
    // they chose), so two measurements are kept.
    mutable TextLayout measures_[2];
    mutable int nextMeasure_ = 0;
    Shape shape_;
};

}  // namespace engine
