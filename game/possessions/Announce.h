// game/possessions/Announce.h — how the shop, the market and the rent speak to the
// player: a named sound and a notice in the feed. Both services may be missing (a test
// scene without a feed); then the call does nothing.
#pragma once

#include <string>
#include <string_view>

#include "game/phone/AudioManager.h"
#include "game/phone/IconType.h"
#include "game/phone/MessageManager.h"

namespace game::announce {

inline void Play(std::string_view sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySFXByName(sound);
}

// seconds < 0: the feed's default stay.
inline void Post(IconType icon, std::string text, float seconds = -1.0f) {
    if (!MessageManager::instance) return;
    if (seconds < 0.0f) {
        MessageManager::instance->AddMessage(icon, std::move(text));
    } else {
        MessageManager::instance->AddMessage(icon, std::move(text), seconds);
    }
}

// A refusal: "CantTip" and one notice.
inline void Refuse(IconType icon, std::string text, float seconds) {
    Play("CantTip");
    Post(icon, std::move(text), seconds);
}

}  // namespace game::announce
