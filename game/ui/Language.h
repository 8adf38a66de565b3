// game/ui/Language.h — which language the few two-language texts appear in.
//
// Only the status words of the fitness checks exist in English as well; everything else
// is Chinese. The choice lives for the whole run of the program, outside any scene. It is
// one of the player's settings: the loader sets it from the stored settings at start, and
// every change through Set is announced on Changed(), where the settings page stores it.
#pragma once

#include <string>

#include "engine/core/Event.h"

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

    // Sets the language; a real change is announced with the new language.
    static void Set(LanguageEnum language);
    static engine::Event<LanguageEnum>& Changed();
};

}  // namespace game
