// game/feedback/Feedback.h — how game code tells the player something: a named sound, a
// notice in the feed, or both for a refusal.
//
// The sound player and the feed are single instances that a scene may lack (unit tests
// build parts of a scene without them); these calls do nothing for a missing one, so no
// caller checks for itself. A refusal is the game's one standard answer to a request it
// turns down: the "CantTip" sound and exactly one notice, nothing else changed.
#pragma once

#include <string>
#include <string_view>

#include "game/feedback/IconType.h"

namespace game {

class Feedback {
public:
    // The feed's default stay (MessageManager::stayTime).
    static constexpr float kDefaultStay = -1.0f;
    // How long a refusal stays unless the caller says otherwise.
    static constexpr float kRefusalStay = 2.0f;

    static void Play(std::string_view sound);
    // stay: seconds in the feed; kDefaultStay for the feed's own.
    static void Post(IconType icon, std::string text, float stay = kDefaultStay);
    static void Refuse(IconType icon, std::string text, float stay = kRefusalStay);
};

}  // namespace game
