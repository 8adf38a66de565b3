/*
 * Picks one of two texts; any setting but chinese gives English.
 */
#include "game/ui/Language.h"

namespace game {

std::string Language::Choose(const std::string& english, const std::string& chinese) {
    return version == LanguageEnum::chinese ? chinese : english;
}

}  // namespace game
