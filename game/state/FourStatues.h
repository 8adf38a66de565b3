// game/state/FourStatues.h — the player's four quantities, as a snapshot or as a change.
//
// As a change, Hotness, Energy and Water are added to the player's values while Money is
// a cost taken off the player's money (a negative Money is income).
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

class FourStatues {
public:
    float Money = 0.0f;
    float Hotness = 0.0f;
    float Energy = 0.0f;
    float Water = 0.0f;

    constexpr FourStatues() = default;
    constexpr FourStatues(float money, float hotness, float energy, float water)
        : Money(money), Hotness(hotness), Energy(energy), Water(water) {}

    constexpr FourStatues WithoutMoney() const { return {0.0f, Hotness, Energy, Water}; }

    friend constexpr FourStatues operator+(const FourStatues& a, const FourStatues& b) {
        return {a.Money + b.Money, a.Hotness + b.Hotness, a.Energy + b.Energy, a.Water + b.Water};
    }
    friend constexpr FourStatues operator-(const FourStatues& a, const FourStatues& b) {
        return {a.Money - b.Money, a.Hotness - b.Hotness, a.Energy - b.Energy, a.Water - b.Water};
    }
    friend constexpr FourStatues operator*(const FourStatues& a, float multi) {
        return {a.Money * multi, a.Hotness * multi, a.Energy * multi, a.Water * multi};
    }
};

// {"Money", "Hotness", "Energy", "Water"}. Reading keeps the current value of a member
// that is missing, not a number, or not a finite float.
void to_json(nlohmann::json& j, const FourStatues& s);
void from_json(const nlohmann::json& j, FourStatues& s);

}  // namespace game
