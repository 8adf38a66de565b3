// engine/text/LineBreakRules.cpp
#include "engine/text/LineBreakRules.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Sorted, for binary search.
constexpr char32_t kClosing[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}',
    0x00B0,          // °
    0x2019, 0x201D,  // ’ ”
    0x2026,          // …
    0x3001, 0x3002,  // 、 。
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017,  // 〉 》 」 』 】 〕 〗
    0x301E,          // 〞
    0x30FC,          // ー
    0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F,  // ！ ％ ） ， ． ： ； ？
    0xFF3D, 0xFF5D, 0xFF60,  // ］ ｝ ｠
};

constexpr char32_t kOpening[] = {
    U'$', U'(', U'[', U'{',
    0x00A3, 0x00A5,  // £ ¥
    0x2018, 0x201C,  // ‘ “
    0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,  // 〈 《 「 『 【 〔 〖
    0x301D,          // 〝
    0xFF04, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F,  // ＄ （ ［ ｛ ｟
    0xFFE0, 0xFFE1, 0xFFE5, 0xFFE6,  // ￠ ￡ ￥ ￦
};

template <std::size_t N>
bool Contains(const char32_t (&sorted)[N], char32_t cp) {
    return std::binary_search(std::begin(sorted), std::end(sorted), cp);
}

}  // namespace

bool LineBreakRules::IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x2FDF) ||   // radicals
           (cp >= 0x3000 && cp <= 0x30FF) ||   // CJK punctuation, kana
           (cp >= 0x3100 && cp <= 0x31FF) ||   // bopomofo, kana extensions
           (cp >= 0x3200 && cp <= 0x4DBF) ||   // enclosed, compatibility, extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||   // unified ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||   // hangul
           (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||   // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF) || // supplementary ideographs
           cp == 0x2014 || cp == 0x2026 ||     // — … as Chinese text uses them
           cp == 0x201C || cp == 0x201D || cp == 0x2018 || cp == 0x2019 || cp == 0x00B7;
}

bool LineBreakRules::IsClosingPunctuation(char32_t cp) { return Contains(kClosing, cp); }

bool LineBreakRules::IsOpeningPunctuation(char32_t cp) { return Contains(kOpening, cp); }

bool LineBreakRules::IsBreakingSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007);
}

bool LineBreakRules::CanBreakBetween(char32_t before, char32_t after) {
    if (IsBreakingSpace(after)) return false;        // blanks stay with the line they end
    if (IsClosingPunctuation(after)) return false;   // never at the start of a line
    if (IsOpeningPunctuation(before)) return false;  // never at the end of a line
    if (IsBreakingSpace(before)) return true;
    if (before == after && (before == 0x2014 || before == 0x2026)) return false;  // —— ……
    return IsCjk(before) || IsCjk(after);
}

}  // namespace engine
