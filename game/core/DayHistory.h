// game/core/DayHistory.h — one day of the month in review; the data lives with the game's
// state (game/state/HistoryState.h), MonthHistory fills it.
#pragma once

#include "game/state/HistoryState.h"
