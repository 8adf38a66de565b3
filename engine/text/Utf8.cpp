// engine/text/Utf8.cpp
#include "engine/text/Utf8.h"

namespace engine {

// The index must be below text.size(), as the lead byte is read unchecked. Every path moves it
// forward by at least one byte, which is what ends the loop in Decode.
char32_t Utf8::Next(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // Smallest value that needs this many bytes. C0 AF would decode to 0x2F, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2; value = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; value = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; value = lead & 0x07; minimum = 0x10000;
    } else {
        ++index;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const std::size_t at = index + static_cast<std::size_t>(k);
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD and then
            // "A".
            index = at;  // the lead and the continuation bytes that did arrive: one U+FFFD
            return kReplacement;
        }
        value = (value << 6) | (byte(at) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // Only the lead is skipped, and the continuation bytes then count as stray ones: the
        // surrogate ED A0 80 reads as three U+FFFD.
        ++index;
        return kReplacement;
    }
    index += static_cast<std::size_t>(length);
    return value;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so this is always room enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Replacing surrogates and values out of range here keeps the output valid UTF-8 for any
    // input.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // Four, six and six bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codepoints) {
    std::string out;
    // Three bytes cover everything below U+10000; with many four-byte characters the string may
    // still grow.
    out.reserve(codepoints.size() * 3);
    for (const char32_t cp : codepoints) Append(out, cp);
    return out;
}

}  // namespace engine
