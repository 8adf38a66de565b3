/*
 * Turns a save record into the JSON text that is kept in the store. Members are written one after
 * another in a fixed order, with clocks, statues, items and characters nested as objects or
 * arrays. ResumeRecord::Text parses this same text and appends its own member, so the result has
 * to stay a single JSON object.
 */
#include "game/persistence/SaveData.h"

#include <nlohmann/json.hpp>

#include "game/world/MonthHistory.h"

#include "engine/core/JsonWriter.h"

namespace game {

namespace {

// Shared by the record's clocks and each item's sold time, so they all have one shape: day 4, 7:30
// under "_cTime" becomes "_cTime":{"_days":4,"_hours":7,"_minutes":30}.
void WriteClock(engine::JsonWriter& w, const char* key, const ClockTime& t) {
    w.Object(key, [&](engine::JsonWriter& c) {
        c.Write("_days", t._days);
        c.Write("_hours", t._hours);
        c.Write("_minutes", t._minutes);
    });
}

}  // namespace

std::string SaveData::ToJson() const {
    engine::JsonWriter w;
    // The names are string literals, separate from the C++ fields: renaming a field leaves the
    // stored format alone, while changing a literal makes new records differ from those already
    // stored.
    w.Write("playerPrefsKey", playerPrefsKey);
    w.Write("IsSaved", IsSaved);
    w.Write("TimeMulti", TimeMulti);
    w.Write("TimePassingMulti", TimePassingMulti);
    w.Write("IsTimeNaturalPass", IsTimeNaturalPass);
    w.Write("IsCheckStatueBeforeAction", IsCheckStatueBeforeAction);
    w.Write("BasicHotness", BasicHotness);
    w.Object("statues", [&](engine::JsonWriter& s) {
        s.Write("Money", statues.Money);
        s.Write("Hotness", statues.Hotness);
        s.Write("Energy", statues.Energy);
        s.Write("Water", statues.Water);
    });
    WriteClock(w, "_cTime", _cTime);
    // The callback writes one element through its own writer e; using w there would put the
    // members at the top level.
    w.Array("itemsSaveList", itemsSaveList, [](engine::JsonWriter& e, const ItemSaveData& item) {
        e.Write("id", item.id);
        e.Write("type", item.type);
        e.Write("realPrice", item.realPrice);
        WriteClock(e, "realSoldTime", item.realSoldTime);
        e.Write("sellingText", item.sellingText);
    });
    WriteClock(w, "NextForceSleepTime", NextForceSleepTime);
    w.Array("weatherList", weatherList);
    w.Write("nowPointIndex", nowPointIndex);
    w.Write("dateSum", dateSum);
    w.Write("moneySum", moneySum);
    w.Write("layer", layer);
    w.Array("characterList", characterList, [](engine::JsonWriter& e, const Character& c) {
        e.Write("id", c.id);
        e.Write("amount", c.amount);
        // The pictures are written by name; the display object is a thing of the running
        // scene and is written as an empty handle. None of the three is read back for play.
        e.Write("icon", c.icon);
        e.Write("BackImage", c.BackImage);
        e.Write("characterObject", 0);
        e.Write("type", c.type);
    });
    w.Write("backImageId", backImageId);
    w.Write("strengthValue", strengthValue);
    w.Write("_stoneNumber", _stoneNumber);
    w.Write("IsSignToday", IsSignToday);
    w.Write("IsMonthCard", IsMonthCard);
    w.Write("IsFirstCharge", IsFirstCharge);
    w.Write("IsFirstIntro", IsFirstIntro);
    w.Write("faintNumber", faintNumber);
    w.Write("isPaidDebt", isPaidDebt);
    w.Write("BGMvolume", BGMvolume);
    w.Write("sfxVolume", sfxVolume);
    // MonthHistory builds its own JSON, so the layout of the history is decided there and not
    // here.
    w.WriteJson("history", MonthHistory::ToJson(history));
    return w.Text();
}

}  // namespace game
