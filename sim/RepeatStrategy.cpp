/*
 * Body care goes first on each turn; the card is travelled to and played only when care has no
 * move.
 */
#include "sim/RepeatStrategy.h"

namespace sim {

SimMove RepeatStrategy::Next(const SimView& v, std::mt19937&) {
    if (const std::optional<SimMove> care = care_.Care(v)) return *care;
    const SimCard* card = v.city.Find(cardId_);
    if (!card) return SimMove::Wait(60);
    if (v.place != card->place) return SensibleStrategy::GoFor(v, card->place);
    if (v.CanUse(cardId_) && !RecentlyRefused(cardId_, v.now)) return SimMove::Card(cardId_);
    return SimMove::Wait(20);
}

void RepeatStrategy::Refused(const SimMove& move, const SimView& view) {
    Strategy::Refused(move, view);
    // care_ keeps its own refusal records, without which it would repeat a refused order.
    care_.Refused(move, view);
}

}  // namespace sim
