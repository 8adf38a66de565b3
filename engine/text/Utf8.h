// engine/text/Utf8.h — reading and writing UTF-8, the encoding of every string the game
// shows. Text comes from content files and saves, so broken sequences are expected now and
// then: each bad byte reads as U+FFFD and decoding carries on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point starting at text[index] and moves index past it. A sequence
    // cut short reads as one kReplacement covering the bytes that did arrive; a stray
    // byte, an overlong form, a surrogate or a value above U+10FFFF reads as kReplacement
    // for its first byte, and decoding resumes at the next.
    static char32_t Next(std::string_view text, std::size_t& index);

    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t codepoint);
    static std::string Encode(std::u32string_view codepoints);
};

}  // namespace engine
