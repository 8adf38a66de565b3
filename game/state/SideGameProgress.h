// game/state/SideGameProgress.h — the side game's progress (a section of GameState).
//
// Everything of 星愿 that a save keeps: the stones, the sign-in and the two bought
// offers, the stamina, the tower floor, the copies owned of each card and the card
// behind the game. The wallet, the stamina pool, the tower and the card box are the
// rules that change it; the page shows it. The card pictures, names and rarities are
// content, not progress, and stay with the box.
#pragma once

#include <vector>

namespace game {

struct SideGameProgress {
    int stones = 0;
    bool IsSignToday = false;
    bool IsMonthCard = false;   // bought for good: every later sign-in gives more
    bool IsFirstCharge = true;  // the first-top-up offer is still there
    float strengthValue = 160.0f;
    int layer = 1;  // the tower floor to climb next; never goes down
    // Copies owned, by card id (0: not owned). As long as the box's card list.
    std::vector<int> cardAmounts;
    int backImageId = 0;  // the card whose picture is behind the game
};

}  // namespace game
