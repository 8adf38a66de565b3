// game/state/FourStatuses.h — the player's four quantities, as a snapshot or as a change.
//
// As a change, each value is added to the player's: Money follows the game's one sign rule
// (game/state/Money.h), income positive and a cost negative. As a snapshot Money is the
// balance. It is a figure in yuan; Income() gives the exact money it moves, to the fen.
// (The content files write a card's cost as a positive Money; their readers turn it round.)
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/state/Money.h"

namespace game {

class FourStatuses {
public:
    float Money = 0.0f;
    float Hotness = 0.0f;
    float Energy = 0.0f;
    float Water = 0.0f;

    constexpr FourStatuses() = default;
    constexpr FourStatuses(float money, float hotness, float energy, float water)
        : Money(money), Hotness(hotness), Energy(energy), Water(water) {}

    constexpr FourStatuses WithoutMoney() const { return {0.0f, Hotness, Energy, Water}; }
    // The money this change moves, to the fen: a cost of 12.5 (Money -12.5) is -¥12.50.
    ::game::Money Income() const { return ::game::Money::FromYuan(Money); }

    friend constexpr FourStatuses operator+(const FourStatuses& a, const FourStatuses& b) {
        return {a.Money + b.Money, a.Hotness + b.Hotness, a.Energy + b.Energy, a.Water + b.Water};
    }
    friend constexpr FourStatuses operator-(const FourStatuses& a, const FourStatuses& b) {
        return {a.Money - b.Money, a.Hotness - b.Hotness, a.Energy - b.Energy, a.Water - b.Water};
    }
    friend constexpr FourStatuses operator*(const FourStatuses& a, float multi) {
        return {a.Money * multi, a.Hotness * multi, a.Energy * multi, a.Water * multi};
    }
};

// {"Money", "Hotness", "Energy", "Water"}. Reading keeps the current value of a member
// that is missing, not a number, or not a finite float.
void to_json(nlohmann::json& j, const FourStatuses& s);
void from_json(const nlohmann::json& j, FourStatuses& s);

}  // namespace game
