// game/persistence/SaveDataReader.h — turning stored text back into a SaveData.
//
// A stored record is outside input: it may be cut short, edited by hand, or written by
// a build with other rules. Reading never throws and never hands the game something it
// cannot play. Three outcomes:
//
//   Ok        every member present was usable (missing members take the record
//             defaults silently: that is how older records read; IsSaved is the one
//             member whose absence is a repair, since a game always writes it);
//   Repaired  some members were unusable and took their fallback; the game can go on,
//             but the player is told and the stored text is copied aside first;
//   Refused   the record cannot make a consistent game (larger than any record, not
//             JSON, no usable clock or statuses); nothing of it is used, and the stored
//             text is copied aside.
//
// The rules, member by member, are listed in docs/saves.md. Checks that need the
// scene's content (how many places the map has, the item catalogue) run in a second
// step, CheckAgainstContent, once the game scene knows them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/SaveData.h"

namespace game {

enum class SaveReadStatus : int {
    Ok = 0,
    Repaired = 1,
    Refused = 2,
};

struct SaveReadResult {
    SaveReadStatus status = SaveReadStatus::Refused;
    SaveData data;                      // the defaults when refused
    std::vector<std::string> problems;  // one line each, naming the member
    bool ok() const { return status != SaveReadStatus::Refused; }
};

// What the game scene knows about its content. Empty / negative means "not known here",
// and the matching check is skipped.
struct SaveContentRules {
    int pointCount = -1;
    int startPointIndex = 0;   // where an unknown point puts the player: the new game's start
    std::vector<int> itemIds;  // the item catalogue, in registry order
    int cardCount = -1;        // the cards' ids are 0..cardCount-1
    float maxStrength = -1.0f;  // the side game's stamina pool when full
};

class SaveDataReader {
public:
    // Bounds a record has to keep.
    static constexpr int kStartHour = 5;   // a game begins on day 0 at 05:00
    static constexpr int kLastDay = 34;    // the month of weather has 35 days
    static constexpr int kWeatherDays = 35;
    static constexpr int kBedtimeHours = 27;  // a bedtime never lies further ahead
    // A record the game writes is a few kilobytes (a month's history included); text past
    // this is no record of this game and is refused before it is parsed.
    static constexpr std::size_t kMaxRecordBytes = 256 * 1024;
    // The bars of energy and water run 0..100. The body's temperature has no bar limit,
    // but no weather of an accepted BasicHotness (-100..100) brings it beyond these.
    static constexpr float kMaxBar = 100.0f;
    static constexpr float kHotnessLimit = 150.0f;
    // The purse's range (game/state/Money.h), in yuan.
    static constexpr float kMaxYuan = 1.0e12f;

    static SaveReadResult Read(std::string_view text);
    // Checks against the scene's content; fixes what it must and returns false when it
    // changed anything (the lines are added to `problems`).
    static bool CheckAgainstContent(SaveData& data, const SaveContentRules& rules,
                                    std::vector<std::string>& problems);
};

}  // namespace game
