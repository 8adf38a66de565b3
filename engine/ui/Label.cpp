// engine/ui/Label.cpp
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"

namespace engine {

Label::Label() : Graphic(ComponentKind::Label) { raycastTarget = false; }

const RichText& Label::Parsed() const {
    // The flag is needed because text and parsedText_ both start empty: comparing them alone would
    // never parse an empty label.
    if (!hasParsed_ || parsedText_ != text) {
        parsed_ = RichText::Parse(text);
        parsedText_ = text;
        hasParsed_ = true;
    }
    return parsed_;
}

int Label::DisplayableCharacterCount() const { return Parsed().DisplayableCharacterCount(); }

std::string Label::PlainText() const { return Parsed().PlainText(); }

const Font& Label::ResolvedFont() const { return font ? *font : FontLibrary::Instance().Get(bold); }

TextLayoutSettings Label::SettingsFor(Vector2 boxMin, Vector2 boxSize) const {
    TextLayoutSettings settings;
    settings.font = &ResolvedFont();
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.wrapping = wrapping;
    settings.boxMin = boxMin;
    settings.boxSize = boxSize;
    return settings;
}

// Without a node the text is laid out in a zero-sized box at the origin. The result refers to the
// label's single layout_, which later calls update in place.
const TextLayout& Label::Layout() const {
    Vector2 boxMin{0.0f, 0.0f}, boxSize{0.0f, 0.0f};
    if (node) {
        boxSize = node->rect.Size();
        boxMin = node->rect.LocalMin();
    }
    const RichText& rich = Parsed();
    layout_.Update(rich, SettingsFor(boxMin, boxSize));
    return layout_;
}

Vector2 Label::PreferredSize(float availableWidth) const {
    const RichText& rich = Parsed();
    // With wrapping off or an infinite width the key's width is 0, so all unwrapped questions
    // share one entry. LayoutGroup::kUnbounded is finite, so a wrapping label is still measured as
    // bounded, at that width.
    const bool bounded = wrapping && std::isfinite(availableWidth);
    // Only the size is read, so alignment does not matter; pinning it lets equal
    // questions find the same cached answer.
    TextLayoutSettings key = SettingsFor({0.0f, 0.0f}, {bounded ? std::max(0.0f, availableWidth) : 0.0f, 0.0f});
    key.alignment = TextAlignment::TopLeft;
    key.wrapping = bounded;
    for (TextLayout& measure : measures_) {
        if (measure.Settings() == key) {
            // The key says nothing about the text, so a matching entry still gets the parsed text
            // before its size is read.
            measure.Update(rich, key);
            return measure.MeasuredSize();
        }
    }
    // Misses overwrite the two entries in turn, so the answer to the previous miss survives this
    // one.
    TextLayout& measure = measures_[nextMeasure_];
    nextMeasure_ = 1 - nextMeasure_;
    measure.Update(rich, key);
    return measure.MeasuredSize();
}

// Compares against a snapshot and replaces it on a difference, so each change is reported once and
// a second call in a row returns false. Alignment, colour and the visible-character limit are left
// out because they do not alter the size.
bool Label::NoticeShapeChange() {
    Shape& s = shape_;
    if (s.seen && s.fontSize == fontSize && s.lineSpacing == lineSpacing && s.font == font && s.bold == bold &&
        s.wrapping == wrapping && s.text == text) {
        return false;
    }
    s.text = text;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.font = font;
    s.bold = bold;
    s.wrapping = wrapping;
    s.seen = true;
    return true;
}

}  // namespace engine
