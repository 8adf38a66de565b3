// game/persistence/SaveData.h — the save record: everything a game needs to go on later.
//
// One flat record, stored as a JSON object with one member per field, named exactly as
// the field and written in this order; nested records become objects, lists arrays and
// enumerations their integer value. The values below are those of a fresh record, and
// every member missing from a stored text keeps them when it is read back (see
// SaveDataReader for what happens to members that are there but unusable).
//
// Manual slots and the automatic slot hold the same record. Every field is filled from
// the live game (SaveManager::FillRecord); a listed item's entry carries its listing:
// drawn price, sale time and title (docs/saves.md).
#pragma once

#include <string>
#include <vector>

#include "game/state/ClockTime.h"
#include "game/state/HistoryState.h"
#include "game/state/FourStatuses.h"
#include "game/possessions/ItemSaveData.h"
#include "game/state/Character.h"
#include "game/state/WeatherType.h"

namespace game {

class SaveData {
public:
    std::string playerPrefsKey;  // the key the record is stored under; never read back
    bool IsSaved = false;        // written true; an autosave counts only when true
    float TimeMulti = 15.0f;
    int TimePassingMulti = 5;  // written, never restored: the pass speed is the scene's
    bool IsTimeNaturalPass = true;
    bool IsCheckStatueBeforeAction = true;
    float BasicHotness = 0.0f;
    FourStatuses statues;
    ClockTime _cTime;
    std::vector<ItemSaveData> itemsSaveList;
    ClockTime NextForceSleepTime;
    std::vector<WeatherType> weatherList;
    int nowPointIndex = 0;
    int dateSum = 0;
    float moneySum = 0.0f;
    int layer = 1;
    std::vector<Character> characterList;
    int backImageId = 0;
    float strengthValue = 0.0f;
    int _stoneNumber = 0;
    bool IsSignToday = false;
    bool IsMonthCard = false;
    bool IsFirstCharge = false;
    bool IsFirstIntro = false;  // always written false: a loaded game never replays the intro
    int faintNumber = 0;
    bool isPaidDebt = false;
    float BGMvolume = 0.5f;
    float sfxVolume = 0.5f;
    // The month in review so far; a record written before it was kept has none.
    std::vector<DayHistory> history;

    // The record as JSON text, members in the order above.
    std::string ToJson() const;
};

}  // namespace game
