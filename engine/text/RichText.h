// engine/text/RichText.h — the markup the game's labels understand, parsed once per text.
//
//   <color=#RRGGBBAA> … </color>   colours a run (also #RRGGBB; runs nest, a stack)
//   <br>                            a line break
//   <line-indent=2em>, =120px       indents the first line of every paragraph that starts
//                                   from here on (0 or </line-indent> resets); standing at
//                                   the start of a line it indents that line, later in a
//                                   line it inserts that much space
//
// Tag names are case-insensitive. Markup is never drawn and never counted. Anything that
// looks like a tag but is not one of these ("a<b", "<3", "<color=red>") is ordinary text,
// because player-facing strings with a stray "<" must still read correctly. A "</color>"
// with no run open is dropped.
//
// Counting: every character that is not markup is one displayable character, including
// spaces and "\n" line feeds (the typewriter reveals them one by one too); "<br>" is
// markup and counts nothing. Carriage returns and zero-width format characters are
// dropped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct LineIndent {
    enum class Unit : std::uint8_t { Pixels, Em };
    float amount = 0.0f;
    Unit unit = Unit::Pixels;

    float ToPixels(float fontSize) const { return unit == Unit::Em ? amount * fontSize : amount; }
    bool operator==(const LineIndent&) const = default;
};

class RichText {
public:
    enum class ItemKind : std::uint8_t { Character, LineBreak, Indent };

    struct Item {
        ItemKind kind = ItemKind::Character;
        bool counted = true;          // counts as a displayable character
        std::int16_t colorIndex = -1;  // into Colors(); -1: the label's own colour
        char32_t codepoint = 0;       // Character items
        LineIndent indent;            // Indent items
    };

    static RichText Parse(std::string_view utf8);

    const std::vector<Item>& Items() const { return items_; }
    const std::vector<Color>& Colors() const { return colors_; }
    int DisplayableCharacterCount() const { return displayableCount_; }
    // The displayable characters as UTF-8, markup removed and "<br>" as "\n".
    std::string PlainText() const;
    // Distinct for every parse in the process, so a layout can tell texts apart cheaply.
    std::uint64_t Version() const { return version_; }

private:
    std::vector<Item> items_;
    std::vector<Color> colors_;
    int displayableCount_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace engine
