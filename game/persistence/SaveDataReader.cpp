#include "game/persistence/SaveDataReader.h"

#include "game/world/MonthHistory.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/JsonReader.h"
#include "game/state/Money.h"

namespace game {

namespace {

// A figure of yuan as the game holds it: the nearest whole fen.
float YuanToFen(float yuan) { return static_cast<float>(Money::FromYuan(yuan).ToYuan()); }

}  // namespace

namespace {

using engine::JsonReader;

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kStartMinutes = SaveDataReader::kStartHour * 60;

// All three members there, integers, and a real time of day.
bool ReadClock(JsonReader& r, std::string_view key, ClockTime& out, int maxDays) {
    // Reads into a local first, so a clock with one bad member leaves the caller's value as it
    // was: day 2 with hour 24 returns false and changes nothing.
    ClockTime t;
    bool whole = true;
    const bool isObject = r.Object(key, [&](JsonReader& c) {
        whole = c.Read("_days", t._days, 0, maxDays) && c.Read("_hours", t._hours, 0, 23) &&
                c.Read("_minutes", t._minutes, 0, 59);
    });
    if (!isObject || !whole) return false;
    out = t;
    return true;
}

// Puts clocks on one scale for comparing. Day 0, 05:00 gives 300, equal to kStartMinutes, so a
// game saved at its very first minute is accepted. The highest day limit used here, 1000000, gives
// about 1.44 billion minutes, which still fits a 32-bit int.
int TotalMinutes(const ClockTime& t) { return t._days * kMinutesPerDay + t._hours * 60 + t._minutes; }

}  // namespace

SaveReadResult SaveDataReader::Read(std::string_view text) {
    SaveReadResult result;
    // Before any parsing: the size alone says this is no record of the game, and a text of
    // megabytes (a number of fifty million digits) must not hold up the first frame.
    if (text.size() > kMaxRecordBytes) {
        result.problems.push_back("the record is " + std::to_string(text.size()) + " bytes, more than the " +
                                  std::to_string(kMaxRecordBytes) + " any record of the game comes near");
        return result;
    }
    JsonReader r = JsonReader::Parse(text);
    if (!r.Ok()) {
        result.problems.push_back("not a save record: " + r.Error());
        return result;
    }
    SaveData& d = result.data;
    std::vector<std::string> own;  // findings of the rules below, beside the reader's

    r.Read("playerPrefsKey", d.playerPrefsKey);
    // Every record the game writes is marked saved; one that is not but holds a whole game
    // (the clock and the statuses checked below) lost the mark, not the game.
    if (!r.Read("IsSaved", d.IsSaved) || !d.IsSaved) {
        own.push_back("IsSaved: missing or not true; the record holds a game and is played as saved");
        d.IsSaved = true;
    }
    r.Read("TimeMulti", d.TimeMulti, 0.01f, 10000.0f);
    r.Read("TimePassingMulti", d.TimePassingMulti);
    r.Read("IsTimeNaturalPass", d.IsTimeNaturalPass);
    r.Read("IsCheckStatueBeforeAction", d.IsCheckStatueBeforeAction);
    r.Read("BasicHotness", d.BasicHotness, -100.0f, 100.0f);

    // The statuses and the clock are the game itself: without them whole nothing else in
    // the record means anything, so the record is refused rather than patched.
    bool statusesWhole = false;
    r.Object("statues", [&](JsonReader& s) {
        statusesWhole = s.Read("Money", d.statues.Money, 0.0f, kMaxYuan) && s.Read("Hotness", d.statues.Hotness) &&
                       s.Read("Energy", d.statues.Energy) && s.Read("Water", d.statues.Water);
    });
    // Money is kept in yuan and is exact to the fen: an older record's float drift
    // (159.99993896484375) reads as the ¥160.00 it was meant to be.
    d.statues.Money = YuanToFen(d.statues.Money);
    if (!statusesWhole) {
        own.push_back("statues: missing or not four finite numbers with money of 0 to 1e12");
    } else {
        // A bar past its end is taken to the end it passed; a body temperature no weather
        // makes settles at the record's own base temperature.
        const auto bar = [&](const char* name, float& value) {
            if (value >= 0.0f && value <= kMaxBar) return;
            own.push_back(std::string("statues.") + name + ": outside 0 to 100; taken to the nearest end");
            value = value < 0.0f ? 0.0f : kMaxBar;
        };
        bar("Energy", d.statues.Energy);
        bar("Water", d.statues.Water);
        if (d.statues.Hotness < -kHotnessLimit || d.statues.Hotness > kHotnessLimit) {
            own.push_back("statues.Hotness: outside -150 to 150; taken as the record's BasicHotness");
            d.statues.Hotness = d.BasicHotness;
        }
    }
    const bool clockWhole = ReadClock(r, "_cTime", d._cTime, kLastDay);
    if (!clockWhole) {
        own.push_back("_cTime: missing, not a time of day, or past day " + std::to_string(kLastDay));
    } else if (TotalMinutes(d._cTime) < kStartMinutes) {
        own.push_back("_cTime: before the start of the game (day 0, 05:00)");
    }
    if (!statusesWhole || !clockWhole || TotalMinutes(d._cTime) < kStartMinutes) {
        result.problems = r.Problems();
        result.problems.insert(result.problems.end(), own.begin(), own.end());
        result.data = SaveData{};
        result.status = SaveReadStatus::Refused;
        return result;
    }

    // Items are matched to the catalogue by position, so a bad entry cannot simply be
    // skipped: the list ends before it and the items from there on keep their state.
    std::vector<bool> entryWhole;
    r.Array("itemsSaveList", d.itemsSaveList, [&](JsonReader& e, ItemSaveData& item) {
        const std::size_t before = r.Problems().size();
        bool whole = e.Read("id", item.id) && e.Read("type", item.type, ItemType::unpossessed, ItemType::sold);
        if (e.Has("realPrice")) whole = e.Read("realPrice", item.realPrice, 0.0f, kMaxYuan) && whole;
        if (e.Has("realSoldTime")) whole = ReadClock(e, "realSoldTime", item.realSoldTime, 1000000) && whole;
        e.Read("sellingText", item.sellingText);
        entryWhole.push_back(whole && r.Problems().size() == before);
    });
    for (std::size_t i = 0; i < entryWhole.size(); ++i) {
        if (entryWhole[i]) continue;
        own.push_back("itemsSaveList[" + std::to_string(i) + "]: unusable; the items from here on keep their state");
        d.itemsSaveList.resize(i);
        break;
    }

    if (r.Has("NextForceSleepTime")) {
        ClockTime bedtime;
        const ClockTime latest = d._cTime + ClockTime(0, kBedtimeHours, 0);
        if (!ReadClock(r, "NextForceSleepTime", bedtime, 1000000) || TotalMinutes(bedtime) > TotalMinutes(latest)) {
            own.push_back("NextForceSleepTime: not a time within 27 hours of the clock; set to 27 hours on");
            bedtime = latest;
        }
        d.NextForceSleepTime = bedtime;
    }

    if (r.Has("weatherList")) {
        std::vector<int> days;
        r.Array("weatherList", days, -1000);
        bool known = days.size() == static_cast<std::size_t>(kWeatherDays);
        for (const int w : days) {
            known = known && w >= static_cast<int>(WeatherType::sunny) && w <= static_cast<int>(WeatherType::rain);
        }
        if (known) {
            d.weatherList.clear();
            for (const int w : days) d.weatherList.push_back(static_cast<WeatherType>(w));
        } else {
            own.push_back("weatherList: not 35 known weathers; a new month is drawn");
        }
    }

    r.Read("nowPointIndex", d.nowPointIndex, 0, 1000000);
    r.Read("dateSum", d.dateSum, 0, 1000000);
    r.Read("moneySum", d.moneySum, 0.0f, kMaxYuan);
    d.moneySum = YuanToFen(d.moneySum);
    r.Read("layer", d.layer, 1, 1000000);
    // Cards are matched to the box by id, wherever an entry stands in the list; an entry
    // without a usable id, or a second one for the same card, says nothing usable about
    // any card and is left out.
    std::vector<bool> cardWhole;
    r.Array("characterList", d.characterList, [&](JsonReader& e, Character& c) {
        cardWhole.push_back(e.Read("id", c.id, 0, 1000000));
        e.Read("amount", c.amount, 0, 1000000);  // below 0: the card counts as not owned
        e.Read("icon", c.icon);
        e.Read("BackImage", c.BackImage);
        e.Read("type", c.type, CardType::normal, CardType::ssr);
    });
    {
        std::vector<Character> cards;
        for (std::size_t i = 0; i < d.characterList.size(); ++i) {
            const Character& c = d.characterList[i];
            const bool again = cardWhole[i] && std::any_of(cards.begin(), cards.end(),
                                                           [&](const Character& k) { return k.id == c.id; });
            if (!cardWhole[i] || again) {
                own.push_back("characterList[" + std::to_string(i) + "]: " +
                              (again ? "a second entry for card " + std::to_string(c.id) : std::string("no card id")) +
                              "; left out");
                continue;
            }
            cards.push_back(c);
        }
        d.characterList = std::move(cards);
    }
    r.Read("backImageId", d.backImageId, 0, 1000000);
    r.Read("strengthValue", d.strengthValue, 0.0f, FLT_MAX);
    r.Read("_stoneNumber", d._stoneNumber, 0, 1000000000);
    r.Read("IsSignToday", d.IsSignToday);
    r.Read("IsMonthCard", d.IsMonthCard);
    r.Read("IsFirstCharge", d.IsFirstCharge);
    r.Read("IsFirstIntro", d.IsFirstIntro);
    r.Read("faintNumber", d.faintNumber, 0, 1000000);
    r.Read("isPaidDebt", d.isPaidDebt);
    r.Read("BGMvolume", d.BGMvolume, 0.0f, 1.0f);
    r.Read("sfxVolume", d.sfxVolume, 0.0f, 1.0f);
    // The history checks its own entries: an unusable day is left out, and said so.
    if (const auto it = r.Json().find("history"); it != r.Json().end()) d.history = MonthHistory::FromJson(*it, &own);

    result.problems = r.Problems();
    result.problems.insert(result.problems.end(), own.begin(), own.end());
    result.status = result.problems.empty() ? SaveReadStatus::Ok : SaveReadStatus::Repaired;
    return result;
}

bool SaveDataReader::CheckAgainstContent(SaveData& data, const SaveContentRules& rules,
                                         std::vector<std::string>& problems) {
    bool clean = true;
    if (rules.pointCount > 0 && (data.nowPointIndex < 0 || data.nowPointIndex >= rules.pointCount)) {
        problems.push_back("nowPointIndex: " + std::to_string(data.nowPointIndex) +
                           " names no place; the player starts at home");
        data.nowPointIndex = rules.startPointIndex;
        clean = false;
    }
    if (!rules.itemIds.empty()) {
        for (std::size_t i = 0; i < data.itemsSaveList.size(); ++i) {
            if (i < rules.itemIds.size() && data.itemsSaveList[i].id == rules.itemIds[i]) continue;
            problems.push_back("itemsSaveList[" + std::to_string(i) + "]: id " +
                               std::to_string(data.itemsSaveList[i].id) +
                               " is not the item at that place; the items from here on keep their state");
            data.itemsSaveList.resize(i);
            clean = false;
            break;
        }
    }
    if (rules.cardCount >= 0) {
        std::vector<Character> known;
        for (const Character& c : data.characterList) {
            if (c.id < rules.cardCount) {
                known.push_back(c);
                continue;
            }
            problems.push_back("characterList: card " + std::to_string(c.id) + " is no card of the box; left out");
            clean = false;
        }
        data.characterList = std::move(known);
        if (data.backImageId >= rules.cardCount) {
            problems.push_back("backImageId: " + std::to_string(data.backImageId) + " names no card; taken as 0");
            data.backImageId = 0;
            clean = false;
        }
    }
    // The background is always a card the player owns (0, the box's first, before any is).
    if (data.backImageId != 0 &&
        std::none_of(data.characterList.begin(), data.characterList.end(),
                     [&](const Character& c) { return c.id == data.backImageId && c.amount > 0; })) {
        problems.push_back("backImageId: card " + std::to_string(data.backImageId) + " is not owned; taken as 0");
        data.backImageId = 0;
        clean = false;
    }
    if (rules.maxStrength >= 0.0f && data.strengthValue > rules.maxStrength) {
        problems.push_back("strengthValue: above the full stamina pool; taken as full");
        data.strengthValue = rules.maxStrength;
        clean = false;
    }
    return clean;
}

}  // namespace game
