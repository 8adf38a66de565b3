/*
 * Picks between paired texts by one shared language value and announces its changes.
 */
#include "game/ui/Language.h"

namespace game {

std::string Language::Choose(const std::string& english, const std::string& chinese) {
    return version == LanguageEnum::chinese ? chinese : english;
}

void Language::Set(LanguageEnum language) {
    if (version == language) return;
    // Stored before the event fires, so handlers calling Choose get the new language.
    version = language;
    Changed().Invoke(language);
}

engine::Event<LanguageEnum>& Language::Changed() {
    static engine::Event<LanguageEnum> changed;
    return changed;
}

}  // namespace game
