// game/ui/Language.h — which language the few two-language texts appear in.
//
// Only the status words of the fitness checks exist in English as well; everything else
// is Chinese. The choice lives for the whole run of the program, outside any scene, and
// is not saved.
#pragma once

#include <string>

namespace game {

enum class LanguageEnum : int {
    english = 0,
    chinese = 1,
};

class Language {
public:
    static inline LanguageEnum version = LanguageEnum::chinese;

    // The Chinese text unless the language is set to English.
    static std::string Choose(const std::string& english, const std::string& chinese);
};

}  // namespace game
