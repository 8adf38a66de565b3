// sim/ChartPicture.h — the month-in-review chart of a simulated game as a PNG, drawn by
// the game's own renderer with the same chart the ending screen shows.
#pragma once

#include <string>
#include <vector>

#include "game/world/MonthHistory.h"

namespace sim {

class ChartPicture {
public:
    // Writes the picture; 0 on success, 1 with the reason printed (no display, no
    // window support in this build, an unwritable file).
    static int Write(const std::vector<game::DayHistory>& days, const std::string& caption, const std::string& path);
};

}  // namespace sim
