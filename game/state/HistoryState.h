// game/state/HistoryState.h — the month in review, day by day (a section of GameState).
#pragma once

namespace game {

struct HistoryState {};

}  // namespace game
