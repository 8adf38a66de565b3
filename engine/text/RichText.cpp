// engine/text/RichText.cpp
#include "engine/text/RichText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Longer than any tag we understand; a "<" further from its ">" is plain text.
constexpr std::size_t kMaxTagLength = 40;
// Color indexes are stored as int16_t with -1 meaning no color, so a full table's last index,
// 32766, still fits. The limit is on distinct colors, since Parse reuses the slot of a repeated
// one.
constexpr std::size_t kMaxColorRuns = 32767;

// Relaxed increments are enough: each parse needs a number of its own, and no other data is handed
// between threads through the counter.
std::atomic<std::uint64_t> nextVersion{1};

// The cast matters because tolower is undefined for negative values other than EOF, and bytes of
// multi-byte UTF-8 are negative where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only text is lowered, so prefix must already be lowercase or it can never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

// The size check stops a lone quote from counting as both the opening and the closing one.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes "#RRGGBB" or "#RRGGBBAA", quoted or not. Alpha stays 1 when it is left out: "#FF8000"
// gives 1, 128/255 (about 0.502), 0, 1.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#') return std::nullopt;
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < value.size() / 2; ++c) {
        const int high = HexDigit(value[2 * c]);
        const int low = HexDigit(value[2 * c + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// "2em", "120px", "120" (pixels), "0", "1.5em". Negative or malformed amounts are refused.
std::optional<LineIndent> ParseIndent(std::string_view value) {
    value = Unquote(value);
    LineIndent indent;
    // The size must exceed 2, so a bare "em" keeps its letters and is refused by the digit loop
    // below.
    if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "em")) {
        indent.unit = LineIndent::Unit::Em;
        value.remove_suffix(2);
    } else if (value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "px")) {
        value.remove_suffix(2);
    }
    if (value.empty()) return std::nullopt;
    // The digits on each side of the point are summed separately: "1.5" leaves whole at 1 and adds
    // 5 * 0.1 to fraction. A sign or a second point ends in the refusal branch.
    float whole = 0.0f, fraction = 0.0f, scale = 1.0f;
    bool seenPoint = false, seenDigit = false;
    for (const char c : value) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                scale *= 0.1f;
                fraction += static_cast<float>(c - '0') * scale;
            } else {
                whole = whole * 10.0f + static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // seenDigit refuses a lone ".", which passes the loop without giving a number.
    if (!seenDigit || whole > 100000.0f) return std::nullopt;
    indent.amount = whole + fraction;
    return indent;
}

// Carriage return is among the dropped controls, so "\r\n" yields a single line break.
bool IsDropped(char32_t cp) {
    if (cp < 0x20) return cp != '\n' && cp != '\t';
    if (cp == 0x7F) return true;
    return (cp >= 0x200B && cp <= 0x200F) || cp == 0x2060 || cp == 0xFEFF;
}

}  // namespace

RichText RichText::Parse(std::string_view text) {
    RichText result;
    result.version_ = nextVersion.fetch_add(1, std::memory_order_relaxed);
    // Each step of the main loop adds at most one item and consumes at least one byte, so the byte
    // count is enough room.
    result.items_.reserve(text.size());
    // Open color tags, innermost last, as indexes into colors_.
    std::vector<std::int16_t> colorStack;

    const auto currentColor = [&]() -> std::int16_t { return colorStack.empty() ? -1 : colorStack.back(); };
    const auto pushCharacter = [&](char32_t cp) {
        Item item;
        item.kind = ItemKind::Character;
        item.codepoint = cp;
        item.colorIndex = currentColor();
        result.items_.push_back(item);
        ++result.displayableCount_;
    };
    // A line break written in the text adds to displayableCount_; one that comes from a br tag
    // does not.
    const auto pushBreak = [&](bool counted) {
        Item item;
        item.kind = ItemKind::LineBreak;
        item.counted = counted;
        item.colorIndex = currentColor();
        result.items_.push_back(item);
        if (counted) ++result.displayableCount_;
    };

    // Reads the tag at text[at] == '<'; returns its length when it is one we understand.
    const auto tryTag = [&](std::size_t at) -> std::size_t {
        const std::size_t limit = std::min(text.size(), at + kMaxTagLength);
        std::size_t close = at + 1;
        while (close < limit && text[close] != '>' && text[close] != '<') ++close;
        // The scan also stops at another "<", so in "a < b<br>" the first one becomes plain text
        // and the br tag is still recognized. Returning 0 tells the main loop that this is no tag.
        if (close >= limit || text[close] != '>') return 0;
        const std::string_view body = text.substr(at + 1, close - at - 1);
        const std::size_t length = close - at + 1;

        if (EqualsNoCase(body, "br") || EqualsNoCase(body, "br/") || EqualsNoCase(body, "br /")) {
            pushBreak(false);
            return length;
        }
        if (EqualsNoCase(body, "/color")) {
            // A closing tag with nothing open is still consumed, so it does not appear as text.
            if (!colorStack.empty()) colorStack.pop_back();
            return length;
        }
        if (StartsWithNoCase(body, "color=")) {
            const std::optional<Color> color = ParseColor(body.substr(6));
            // A malformed color makes the whole tag show up as literal text.
            if (!color) return 0;
            std::int16_t index = -1;
            for (std::size_t i = 0; i < result.colors_.size(); ++i) {
                if (result.colors_[i] == *color) index = static_cast<std::int16_t>(i);
            }
            if (index < 0) {
                if (result.colors_.size() >= kMaxColorRuns) return 0;
                index = static_cast<std::int16_t>(result.colors_.size());
                result.colors_.push_back(*color);
            }
            colorStack.push_back(index);
            return length;
        }
        // Indents have no stack, unlike colors: the closing tag emits an item with the default
        // indent and does not return to an earlier one.
        if (EqualsNoCase(body, "/line-indent")) {
            Item item;
            item.kind = ItemKind::Indent;
            item.counted = false;
            result.items_.push_back(item);
            return length;
        }
        if (StartsWithNoCase(body, "line-indent=")) {
            const std::optional<LineIndent> indent = ParseIndent(body.substr(12));
            if (!indent) return 0;
            Item item;
            item.kind = ItemKind::Indent;
            item.counted = false;
            item.indent = *indent;
            result.items_.push_back(item);
            return length;
        }
        return 0;
    };

    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t tagLength = tryTag(i)) {
                i += tagLength;
                continue;
            }
            // Only the "<" is consumed here; the rest of the rejected tag is then read as ordinary
            // characters.
            pushCharacter('<');
            ++i;
            continue;
        }
        // Next moves i past the character it decodes, which is the only advance on this path.
        const char32_t cp = Utf8::Next(text, i);
        if (cp == '\n' || cp == 0x2028 || cp == 0x2029) {
            pushBreak(true);
        } else if (!IsDropped(cp)) {
            pushCharacter(cp);
        }
    }
    return result;
}

// Both kinds of break become '\n' and indents and colors vanish, so parsing the result again can
// give a different displayableCount_: the break in "a<br>b" would then be counted.
std::string RichText::PlainText() const {
    std::string out;
    for (const Item& item : items_) {
        if (item.kind == ItemKind::Character) Utf8::Append(out, item.codepoint);
        else if (item.kind == ItemKind::LineBreak) out.push_back('\n');
    }
    return out;
}

}  // namespace engine
