// game/state/ItemType.h — the ownership state of a durable item.
//
// Stored in save records as integers, so the values must not be renumbered.
// `possessed` and `selling` are the owned states; `unpossessed` and `sold` the not-owned
// ones (a sold item can be bought again in the shop).
#pragma once

namespace game {

enum class ItemType : int {
    unpossessed = 0,
    possessed = 1,
    selling = 2,
    sold = 3,
};

inline constexpr bool IsOwned(ItemType t) { return t == ItemType::possessed || t == ItemType::selling; }

}  // namespace game
