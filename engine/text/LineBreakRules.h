// engine/text/LineBreakRules.h — where a line may break, for Chinese mixed with Latin.
//
// A line may break between any two CJK characters (ideographs, kana, hangul, CJK and
// full-width punctuation) and after a space; Latin words stay whole. Two classic
// rules keep punctuation where readers expect it: no line starts with closing punctuation
// (，。！？；：、）」』”’》】…％ and ASCII ,.!?;:) and friends) and no line ends with
// opening punctuation (（「『“‘《【 and the currency signs that lead a number). A dash
// pair "——" and an ellipsis pair "……" stay together.
#pragma once

namespace engine {

class LineBreakRules {
public:
    static bool IsCjk(char32_t cp);
    static bool IsClosingPunctuation(char32_t cp);
    static bool IsOpeningPunctuation(char32_t cp);
    // Blanks a line may break after; they hang at the end of the line they close.
    static bool IsBreakingSpace(char32_t cp);
    // Whether a line may end between before and after.
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace engine
