// game/possessions/HomeLevel.h — one home level: the item that gives it, the
// home's two temperature offsets at this level and the energy a night's sleep gives.
#pragma once

namespace game {

struct HomeLevel {
    bool IsHave = false;
    int itemId = -1;  // -1: the bare home, level 0
    int max = 0;
    int basic = 0;
    int energy = 0;
};

}  // namespace game
