// game/state/CardType.h — the rarity of a collectible card.
//
// Stored in save records as integers, so the values must not be renumbered.
#pragma once

namespace game {

enum class CardType : int {
    normal = 0,
    rare = 1,
    ssr = 2,
};

}  // namespace game
