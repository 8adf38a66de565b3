// game/ui/EffectMarks.h — the marks an effect is shown with on shop goods, deliveries and
// action cards: "+" per unit of gain and "卌" for four of them, "-" per unit of loss and
// "亖" for four, "/" for no effect at all. Every screen writes its marks here, so a card
// and a delivery with the same effect read the same.
#pragma once

#include <string>

namespace game {

class EffectMarks {
public:
    // Marks stop growing here, so a wild number in the content cannot spin the loops or
    // run off the card.
    static constexpr int kMaxMarks = 12;

    // A whole number of units: 5 reads "卌+", -6 reads "亖--", 0 reads "/". The fours fold
    // first; beyond kMaxMarks fours the count stops (a dozen "卌" or "亖").
    static std::string FromCount(int units);

    // An amount in units of `scale`, each started unit counting (25 at scale 10 is "+++",
    // 75 is "卌卌"), then folded as FromCount does. A loss of less than 0.01 reads "/" as
    // no change does (a gain of any size shows its "+"), and so do a non-positive scale
    // and a non-finite amount.
    static std::string FromValue(float value, float scale);
};

}  // namespace game
