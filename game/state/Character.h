// game/state/Character.h — one collectible card and the copies the player owns.
//
// One record per card, in box order; id equals the record's position in the box's list.
// The save record writes the whole record, but only `amount` is read back: pictures,
// the box entry and the rarity always come from the shipped card list.
#pragma once

#include <string>

#include "game/state/CardType.h"

namespace engine {
class Node;
}

namespace game {

struct Character {
    int id = 0;
    int amount = 0;                             // 0: not owned; one more per drawn copy
    std::string icon;                           // sprite: box entry, ten-draw slot
    std::string BackImage;                      // sprite: game background, single reveal
    engine::Node* characterObject = nullptr;    // the box entry, once owned in this scene
    CardType type = CardType::normal;
    // As the box and the reveal show it. Given an initializer so that records brace-built
    // from the fields before it need not name it.
    std::string name{};

    // Takes what a save keeps of the card: the copies owned.
    void SettingFromSave(const Character& cha) { amount = cha.amount; }
};

}  // namespace game
