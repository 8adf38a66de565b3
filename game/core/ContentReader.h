// game/core/ContentReader.h — the values every content file shares: colours, moments of
// the game clock, times of day and lengths of time, and status changes, read one way in
// every file, with the problems written one way.
//
// Content files are outside input. A value that is missing keeps the caller's default
// silently; one that is there but unusable keeps it too and adds one line naming the
// file, the entry and the member ("actions.json: actions[3] \"Bath\": duration: ...").
// The readers of map.json, actions.json, weather.json and game.json all go through here,
// so a colour written "#E8553D" means the same everywhere and a slip reads alike in each.
//
//     const ContentReader in(problems, "game.json");
//     in.Color(header, "HotColor", c.HotColor, "header");
//     ContentReader::Clock(s, "start", c.start);
//     in.Take(r);  // the reader's own type and range problems, under the file's name
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"

namespace engine {
class JsonReader;
}

namespace game {

class ContentReader {
public:
    ContentReader(std::vector<std::string>& problems, std::string file);

    // "<file>: <where>: <text>", or "<file>: <text>" when where is empty.
    void Add(const std::string& where, const std::string& text) const;
    // The reader's own problems (wrong types, values out of range), each under `where`
    // when given, else under the file alone (they carry their member path already).
    void Take(const engine::JsonReader& r, const std::string& where = {}) const;

    // "#RRGGBB" or "#RRGGBBAA"; anything else keeps `out`.
    bool Color(engine::JsonReader& r, std::string_view key, engine::Color& out, const std::string& where = {}) const;

    // {"_days", "_hours", "_minutes"}: a moment of the game within its 30 days. Members
    // left out keep their part of `out`; out-of-range parts are the reader's problems
    // (see Take).
    static bool Clock(engine::JsonReader& r, std::string_view key, ClockTime& out);

    // {"hours", "minutes"} from 0 to maxMinutes long (a time of day: up to 23:59). A
    // value with neither member, or one beyond maxMinutes, keeps `out` and gives false:
    // the caller words the problem, since only it knows what the value is for.
    static constexpr int kLastMinuteOfDay = 23 * 60 + 59;
    static bool Schedule(engine::JsonReader& r, std::string_view key, TimeSchedule& out, int maxMinutes);

    // {"Money", "Hotness", "Energy", "Water"}, each within [low, high] of its own field;
    // a member outside keeps its part of `out`.
    static bool Statuses(engine::JsonReader& r, std::string_view key, FourStatuses& out, const FourStatuses& low,
                        const FourStatuses& high);

private:
    static std::string Member(const std::string& where, std::string_view key);

    std::vector<std::string>& problems_;
    std::string file_;
};

}  // namespace game
