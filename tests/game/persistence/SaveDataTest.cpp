/*
 * Checks how a game's state survives the trip from SaveData to JSON text and back through
 * SaveDataReader, and what becomes of it when the text is damaged. Most tests start from
 * FullRecord, change one member of its JSON, read the result and compare the status: Ok for a good
 * record, Repaired when a member took its fallback, Refused when nothing of it may be used.
 * CheckAgainstContent is a second stage after reading; it corrects a SaveData in place against
 * limits such as the number of cards. Since the tests share FullRecord, its figures (money 234.6,
 * clock at day 4, 13:27) turn up again in their expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/persistence/SaveData.h"
#include "game/persistence/SaveDataReader.h"
#include "game/state/Money.h"

using game::CardType;
using game::ClockTime;
using game::ItemType;
using game::SaveData;
using game::SaveDataReader;
using game::SaveReadStatus;
using game::WeatherType;

namespace {

// Every field away from its default, each to a value of its own.
SaveData FullRecord() {
    // The values must also be good together, or the tests that expect Ok fail: the bedtime is 19
    // hours 33 minutes after the clock, inside the 27 hours allowed, there are 35 weathers, and
    // card 1 is owned so that it can be the background. Three tests find the money by searching
    // the JSON for "234.6", so that figure has to stay and must not appear earlier in the text.
    SaveData d;
    d.playerPrefsKey = "Save2";
    d.IsSaved = true;
    d.TimeMulti = 12.5f;
    d.TimePassingMulti = 7;
    d.IsTimeNaturalPass = false;
    d.IsCheckStatueBeforeAction = false;
    d.BasicHotness = 19.25f;
    d.statues = {234.6f, 37.5f, 61.0f, 42.25f};
    d._cTime = ClockTime(4, 13, 27);
    d.itemsSaveList = {{0, ItemType::possessed, 0.0f, {}, ""},
                       {1, ItemType::selling, 88.5f, ClockTime(5, 2, 10), "<line-indent=120px>九成新 急出"},
                       {7, ItemType::sold, 0.0f, {}, ""}};
    d.NextForceSleepTime = ClockTime(5, 9, 0);
    d.weatherList.assign(35, WeatherType::sunny);
    d.weatherList[1] = WeatherType::rain;
    d.weatherList[2] = WeatherType::overcast;
    d.weatherList[9] = WeatherType::cloudy;
    d.nowPointIndex = 3;
    d.dateSum = 6;
    d.moneySum = 310.5f;
    d.layer = 4;
    d.characterList = {{0, 2, "card_cat_icon", "card_cat_large", nullptr, CardType::normal},
                       {1, 1, "card_ninja_icon", "card_ninja_large", nullptr, CardType::ssr}};
    d.backImageId = 1;  // an owned card
    d.strengthValue = 55.5f;
    d._stoneNumber = 1280;
    d.IsSignToday = true;
    d.IsMonthCard = true;
    d.IsFirstCharge = true;
    d.IsFirstIntro = true;
    d.faintNumber = 2;
    d.isPaidDebt = true;
    d.BGMvolume = 0.25f;
    d.sfxVolume = 0.75f;
    return d;
}

// Compares two times by their total minutes, so days, hours and minutes are checked in a single
// figure.
void ExpectClock(const ClockTime& a, const ClockTime& b) { EXPECT_EQ(a.TransToMinutes(), b.TransToMinutes()); }

// The smallest record a game can be made of.
const char* const kMinimal = R"({"IsSaved":true,"statues":{"Money":200,"Hotness":18,"Energy":100,"Water":100},
                                 "_cTime":{"_days":0,"_hours":5,"_minutes":0}})";

// A JSON list of `count` weathers, all sunny but the first.
std::string Weathers(int count, int first) {
    // The first weather is written before the loop, which adds count - 1 more: Weathers(35, 9)
    // gives a 9 followed by 34 zeros. A count below 1 would still give a list of one.
    std::string s = "[" + std::to_string(first);
    for (int i = 1; i < count; ++i) s += ",0";
    return s + "]";
}

}  // namespace

TEST(SaveData, RoundTripsEveryFieldInTheStoredOrder) {
    const SaveData d = FullRecord();
    const std::string text = d.ToJson();
    const auto read = SaveDataReader::Read(text);
    // Stops here if the record did not read cleanly, since the checks below index into its lists.
    // The message looks at whether there is a problem before quoting the first, because a wrong
    // status may come with an empty list.
    ASSERT_EQ(read.status, SaveReadStatus::Ok) << (read.problems.empty() ? "" : read.problems[0]);
    const SaveData& r = read.data;
    EXPECT_EQ(r.playerPrefsKey, "Save2");
    EXPECT_TRUE(r.IsSaved);
    EXPECT_FLOAT_EQ(r.TimeMulti, 12.5f);
    EXPECT_EQ(r.TimePassingMulti, 7);
    EXPECT_FALSE(r.IsTimeNaturalPass);
    EXPECT_FALSE(r.IsCheckStatueBeforeAction);
    EXPECT_FLOAT_EQ(r.BasicHotness, 19.25f);
    EXPECT_FLOAT_EQ(r.statues.Money, 234.6f);
    EXPECT_FLOAT_EQ(r.statues.Hotness, 37.5f);
    EXPECT_FLOAT_EQ(r.statues.Energy, 61.0f);
    EXPECT_FLOAT_EQ(r.statues.Water, 42.25f);
    ExpectClock(r._cTime, d._cTime);
    // Asserted rather than expected: the loop below reads three entries and would run past the end
    // of a shorter list.
    ASSERT_EQ(r.itemsSaveList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.itemsSaveList[i].id, d.itemsSaveList[i].id);
        EXPECT_EQ(r.itemsSaveList[i].type, d.itemsSaveList[i].type);
        EXPECT_FLOAT_EQ(r.itemsSaveList[i].realPrice, d.itemsSaveList[i].realPrice);
        ExpectClock(r.itemsSaveList[i].realSoldTime, d.itemsSaveList[i].realSoldTime);
        EXPECT_EQ(r.itemsSaveList[i].sellingText, d.itemsSaveList[i].sellingText);
    }
    ExpectClock(r.NextForceSleepTime, d.NextForceSleepTime);
    EXPECT_EQ(r.weatherList, d.weatherList);
    EXPECT_EQ(r.nowPointIndex, 3);
    EXPECT_EQ(r.dateSum, 6);
    EXPECT_FLOAT_EQ(r.moneySum, 310.5f);
    EXPECT_EQ(r.layer, 4);
    ASSERT_EQ(r.characterList.size(), 2u);
    EXPECT_EQ(r.characterList[0].amount, 2);
    EXPECT_EQ(r.characterList[1].id, 1);
    EXPECT_EQ(r.characterList[1].type, CardType::ssr);
    EXPECT_EQ(r.characterList[1].icon, "card_ninja_icon");
    EXPECT_EQ(r.backImageId, 1);
    EXPECT_FLOAT_EQ(r.strengthValue, 55.5f);
    EXPECT_EQ(r._stoneNumber, 1280);
    EXPECT_TRUE(r.IsSignToday);
    EXPECT_TRUE(r.IsMonthCard);
    EXPECT_TRUE(r.IsFirstCharge);
    EXPECT_TRUE(r.IsFirstIntro);
    EXPECT_EQ(r.faintNumber, 2);
    EXPECT_TRUE(r.isPaidDebt);
    EXPECT_FLOAT_EQ(r.BGMvolume, 0.25f);
    EXPECT_FLOAT_EQ(r.sfxVolume, 0.75f);

    // The members stand in the record's order, under the field names.
    const auto json = nlohmann::ordered_json::parse(text);
    // Collecting the keys shows the written order only because the text was parsed as
    // ordered_json; plain nlohmann::json sorts its keys by name. A member added to ToJson has to
    // be added to the expected list in the same place.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    const std::vector<std::string> expected = {
        "playerPrefsKey", "IsSaved", "TimeMulti", "TimePassingMulti", "IsTimeNaturalPass",
        "IsCheckStatueBeforeAction", "BasicHotness", "statues", "_cTime", "itemsSaveList",
        "NextForceSleepTime", "weatherList", "nowPointIndex", "dateSum", "moneySum", "layer",
        "characterList", "backImageId", "strengthValue", "_stoneNumber", "IsSignToday", "IsMonthCard",
        "IsFirstCharge", "IsFirstIntro", "faintNumber", "isPaidDebt", "BGMvolume", "sfxVolume",
        // added after the record's first form; older records lack it
        "history"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["itemsSaveList"][1]["realSoldTime"]["_days"], 5);
    EXPECT_EQ(json["weatherList"][1], 3);  // enumerations as their integers
}

TEST(SaveData, MissingKeysTakeTheDefaultsAndUnknownOnesAreIgnored) {
    std::string text = kMinimal;
    // Inserting at size() - 1 puts the extra member just before the closing brace, so the text
    // stays valid JSON with one key the reader does not know.
    text.insert(text.size() - 1, R"(,"somethingNew":[1,2,3])");
    const auto read = SaveDataReader::Read(text);
    ASSERT_EQ(read.status, SaveReadStatus::Ok);
    const SaveData& r = read.data;
    // A default-constructed record supplies the expected music volume, so this test follows the
    // default instead of fixing its number.
    const SaveData fresh;
    EXPECT_EQ(r.playerPrefsKey, "");
    EXPECT_TRUE(r.IsSaved);
    EXPECT_FLOAT_EQ(r.TimeMulti, 15.0f);
    EXPECT_EQ(r.TimePassingMulti, 5);
    EXPECT_TRUE(r.IsTimeNaturalPass);
    EXPECT_TRUE(r.IsCheckStatueBeforeAction);
    EXPECT_FLOAT_EQ(r.BasicHotness, 0.0f);
    EXPECT_TRUE(r.itemsSaveList.empty());
    EXPECT_EQ(r.NextForceSleepTime.TransToMinutes(), 0);
    EXPECT_TRUE(r.weatherList.empty());
    EXPECT_EQ(r.nowPointIndex, 0);
    EXPECT_EQ(r.dateSum, 0);
    EXPECT_FLOAT_EQ(r.moneySum, 0.0f);
    EXPECT_EQ(r.layer, 1);
    EXPECT_TRUE(r.characterList.empty());
    EXPECT_EQ(r.backImageId, 0);
    EXPECT_EQ(r._stoneNumber, 0);
    EXPECT_FALSE(r.IsSignToday || r.IsMonthCard || r.IsFirstCharge || r.IsFirstIntro || r.isPaidDebt);
    EXPECT_EQ(r.faintNumber, 0);
    EXPECT_FLOAT_EQ(r.BGMvolume, fresh.BGMvolume);
    EXPECT_FLOAT_EQ(r.sfxVolume, 0.5f);
}

// What the reader does with each kind of bad member: refuse the record, or keep the
// member's fallback and say so. (The game-level table, with the store and the notice, is
// in the scenario tests.)
TEST(SaveDataReader, BadMembersAreRefusedOrFallBack) {
    struct Case {
        const char* name;
        std::string text;
        SaveReadStatus status;
    };
    const std::string base = FullRecord().ToJson();
    // Replaces one whole member with a value given as JSON text, which lets a case store null, a
    // string or a list where the record has something else. The base is parsed afresh on each
    // call, so no case sees the change of another.
    const auto with = [&](const std::string& member, const std::string& value) {
        auto j = nlohmann::ordered_json::parse(base);
        j[member] = nlohmann::ordered_json::parse(value);
        return j.dump();
    };
    // Does the same for the money alone, one level down, leaving the other three statues good so
    // that the money is what decides the status.
    const auto withStatuses = [&](const std::string& value) {
        auto j = nlohmann::ordered_json::parse(base);
        j["statues"]["Money"] = nlohmann::ordered_json::parse(value);
        return j.dump();
    };
    // The split is by what a game can do without. An unusable clock or amount of money refuses the
    // record, because there is no honest value to put in its place; multipliers, lists, volume and
    // bedtime have a fallback, so the record is kept and marked Repaired.
    const std::vector<Case> cases = {
        {"not JSON", "{\"IsSaved\": tru", SaveReadStatus::Refused},
        {"an array", "[1,2]", SaveReadStatus::Refused},
        {"no clock", with("_cTime", "null"), SaveReadStatus::Refused},
        {"clock before the start", with("_cTime", R"({"_days":0,"_hours":4,"_minutes":59})"), SaveReadStatus::Refused},
        {"clock past the month", with("_cTime", R"({"_days":35,"_hours":8,"_minutes":0})"), SaveReadStatus::Refused},
        {"hour 25", with("_cTime", R"({"_days":2,"_hours":25,"_minutes":0})"), SaveReadStatus::Refused},
        {"negative money", withStatuses("-0.5"), SaveReadStatus::Refused},
        {"money too large for a float", withStatuses("1e300"), SaveReadStatus::Refused},
        {"money past the purse", withStatuses("2e12"), SaveReadStatus::Refused},
        {"money past any number", [&] {
             // 1e999 is beyond a double, and nlohmann's parser throws on such a number, so it
             // cannot go through withStatuses. It is put straight into the text in place of the
             // five characters "234.6", and meeting it is left to the reader.
             std::string t = base;
             t.replace(t.find("234.6"), 5, "1e999");
             return t;
         }(),
         SaveReadStatus::Refused},
        {"money as text", withStatuses("\"200\""), SaveReadStatus::Refused},
        {"time multiplier as text", with("TimeMulti", "\"fast\""), SaveReadStatus::Repaired},
        {"34 weathers", with("weatherList", Weathers(34, 0)), SaveReadStatus::Repaired},
        {"unknown weather", with("weatherList", Weathers(35, 9)), SaveReadStatus::Repaired},
        {"negative card amount", with("characterList", R"([{"id":0,"amount":-3,"type":0}])"),
         SaveReadStatus::Repaired},
        {"item with a string id", with("itemsSaveList", R"([{"id":"zero","type":1}])"), SaveReadStatus::Repaired},
        {"a listing priced past the purse", with("itemsSaveList", R"([{"id":0,"type":2,"realPrice":2e12}])"),
         SaveReadStatus::Repaired},
        {"volume above one", with("sfxVolume", "3"), SaveReadStatus::Repaired},
        {"bedtime two days on", with("NextForceSleepTime", R"({"_days":6,"_hours":20,"_minutes":0})"),
         SaveReadStatus::Repaired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = SaveDataReader::Read(c.text);
        EXPECT_EQ(read.status, c.status);
        // Repaired and Refused both have to say why; a status without a problem would leave
        // nothing to report.
        EXPECT_FALSE(read.problems.empty());
        // A refused record hands back no money from the text. The base holds 234.6, so a 0 here
        // shows that the value was not carried over.
        if (c.status == SaveReadStatus::Refused) {
            EXPECT_FLOAT_EQ(read.data.statues.Money, 0.0f);
        }
        if (c.status == SaveReadStatus::Repaired) {
            // The usable rest of the record is all there.
            EXPECT_FLOAT_EQ(read.data.statues.Money, 234.6f);
            EXPECT_EQ(read.data._cTime.TransToMinutes(), ClockTime(4, 13, 27).TransToMinutes());
        }
    }
}

// The clock's edges, in the game clock and in the other times a record holds: the last
// minute of an hour and of a day are times, hour 24 and minute 60 are not; the last day of
// the month is a day to play, the day after it is past the game.
TEST(SaveDataReader, TheEdgesOfTheClockInARecord) {
    struct Case {
        const char* name;
        const char* member;  // "_cTime", "NextForceSleepTime" or "realSoldTime" (of the listed item)
        int days, hours, minutes;
        SaveReadStatus status;
    };
    // The bedtime cases measure from the full record's clock: day 4, 13:27 plus 27 hours is day 5,
    // 16:27, which is still Ok, and 16:28 is one minute too far. A sale time needs a real hour and
    // minute but may lie past the month, as day 40 does, whereas the clock must stay within days 0
    // to 34 and not before 5:00 on day 0.
    const std::vector<Case> cases = {
        {"the first minute of the game", "_cTime", 0, 5, 0, SaveReadStatus::Ok},
        {"minute 59", "_cTime", 4, 13, 59, SaveReadStatus::Ok},
        {"minute 60", "_cTime", 4, 13, 60, SaveReadStatus::Refused},
        {"hour 23", "_cTime", 4, 23, 0, SaveReadStatus::Ok},
        {"hour 24", "_cTime", 4, 24, 0, SaveReadStatus::Refused},
        {"the last minute of the last day", "_cTime", 34, 23, 59, SaveReadStatus::Ok},
        {"the day after the last", "_cTime", 35, 0, 0, SaveReadStatus::Refused},
        {"a bedtime at hour 24", "NextForceSleepTime", 4, 24, 0, SaveReadStatus::Repaired},
        {"a bedtime at minute 60", "NextForceSleepTime", 4, 20, 60, SaveReadStatus::Repaired},
        {"a bedtime 27 hours on", "NextForceSleepTime", 5, 16, 27, SaveReadStatus::Ok},
        {"a bedtime a minute further", "NextForceSleepTime", 5, 16, 28, SaveReadStatus::Repaired},
        {"a sale at hour 24", "realSoldTime", 5, 24, 0, SaveReadStatus::Repaired},
        {"a sale at minute 60", "realSoldTime", 5, 2, 60, SaveReadStatus::Repaired},
        {"a sale past the month", "realSoldTime", 40, 2, 0, SaveReadStatus::Ok},
    };
    const SaveData full = FullRecord();  // the clock at day 4, 13:27; the fan listed second
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto j = nlohmann::ordered_json::parse(full.ToJson());
        // The three numbers go into the JSON as they stand, so that hour 24 and minute 60 reach
        // the reader unchanged.
        const nlohmann::ordered_json t = {{"_days", c.days}, {"_hours", c.hours}, {"_minutes", c.minutes}};
        const std::string member = c.member;
        if (member == "realSoldTime") {
            j["itemsSaveList"][1]["realSoldTime"] = t;
        } else {
            j[member] = t;
        }
        // Without this the bedtime would stay at day 5, 9:00, which is out of reach of a clock at
        // day 0 or day 34, and those cases would come back Repaired instead of Ok. A bedtime equal
        // to the clock is accepted.
        if (member == "_cTime") j["NextForceSleepTime"] = t;  // kept within reach of the clock
        const auto read = SaveDataReader::Read(j.dump());
        EXPECT_EQ(read.status, c.status);
        if (c.status == SaveReadStatus::Refused) {
            EXPECT_FLOAT_EQ(read.data.statues.Money, 0.0f);  // nothing of it is used
            continue;
        }
        // Used as the expected value where the time was accepted; a repaired bedtime or sale is
        // checked against its fallback instead.
        const int minutes = ClockTime(c.days, c.hours, c.minutes).TransToMinutes();
        if (member == "_cTime") {
            EXPECT_EQ(read.data._cTime.TransToMinutes(), minutes);
        } else if (member == "NextForceSleepTime") {
            // An unusable bedtime is 27 hours after the clock.
            const int expected = c.status == SaveReadStatus::Ok ? minutes : ClockTime(5, 16, 27).TransToMinutes();
            EXPECT_EQ(read.data.NextForceSleepTime.TransToMinutes(), expected);
        } else if (c.status == SaveReadStatus::Ok) {
            ASSERT_EQ(read.data.itemsSaveList.size(), 3u);
            EXPECT_EQ(read.data.itemsSaveList[1].realSoldTime.TransToMinutes(), minutes);
        } else {
            // The list ends before the unusable entry: the fan keeps its configured state.
            EXPECT_EQ(read.data.itemsSaveList.size(), 1u);
        }
    }
}

// Four members are bad at once, and each takes its own fallback without disturbing the others or
// refusing the record.
TEST(SaveDataReader, FallbacksOfRepairedMembers) {
    auto j = nlohmann::ordered_json::parse(FullRecord().ToJson());
    j["weatherList"] = nlohmann::ordered_json::array({0, 1, 2});
    // An amount below 0 becomes 0 and the card keeps its entry, unlike a card without an id, which
    // loses the entry altogether.
    j["characterList"][0]["amount"] = -1;
    j["itemsSaveList"][1]["type"] = 9;  // the second entry is unusable
    // Day 9 is more than four days after the clock, far beyond the 27 hours allowed.
    j["NextForceSleepTime"] = {{"_days", 9}, {"_hours", 0}, {"_minutes", 0}};
    const auto read = SaveDataReader::Read(j.dump());
    ASSERT_EQ(read.status, SaveReadStatus::Repaired);
    EXPECT_TRUE(read.data.weatherList.empty());  // a new month is drawn
    EXPECT_EQ(read.data.characterList[0].amount, 0);
    EXPECT_EQ(read.data.characterList[1].icon, "card_ninja_icon");
    // Entries match items by place: the list ends before the first bad one.
    ASSERT_EQ(read.data.itemsSaveList.size(), 1u);
    EXPECT_EQ(read.data.itemsSaveList[0].type, ItemType::possessed);
    // 27 hours after the clock (day 4, 13:27).
    EXPECT_EQ(read.data.NextForceSleepTime.TransToMinutes(), ClockTime(5, 16, 27).TransToMinutes());
}

TEST(SaveDataReader, ContentChecksPlaceAnUnknownPointAtTheStartAndCutItemsAtAStrangeId) {
    // These checks take a SaveData already read, not its text, and correct it in place.
    SaveData d = FullRecord();
    d.nowPointIndex = 12;
    d.itemsSaveList[1].id = 5;  // the catalogue has item 1 there
    d.backImageId = 40;
    game::SaveContentRules rules;
    // Ten points are indexes 0 to 9, so 12 is unknown and goes to startPointIndex. Likewise 20
    // cards end at id 19, so background 40 falls back to 0.
    rules.pointCount = 10;
    rules.startPointIndex = 0;
    // The ids are compared by place: entry 1 must have id 1, and the 5 found there does not match.
    rules.itemIds = {0, 1, 7};
    rules.cardCount = 20;
    std::vector<std::string> problems;
    // False means that something was corrected. The three changes made above give three problems,
    // one for each.
    EXPECT_FALSE(SaveDataReader::CheckAgainstContent(d, rules, problems));
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(d.nowPointIndex, 0);
    // The third entry goes too, although its id 7 is the right one for its place: the list is cut
    // at the first mismatch, not mended around it.
    EXPECT_EQ(d.itemsSaveList.size(), 1u);
    EXPECT_EQ(d.backImageId, 0);

    // The same rules must pass the untouched record, which shows that the three corrections came
    // from the changes and not from the rules. The problems are cleared first so that the list
    // speaks for this call alone.
    SaveData good = FullRecord();
    problems.clear();
    EXPECT_TRUE(SaveDataReader::CheckAgainstContent(good, rules, problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(good.itemsSaveList.size(), 3u);
}

// The record keeps yuan; the game counts fen. An older record's float drift reads as the
// amount it stood for, and what is written reads back as the same fen.
TEST(SaveDataReader, MoneyReadsToTheNearestFenAndRoundTripsInYuan) {
    struct Case {
        const char* stored;  // as an older or a current build wrote it
        std::int64_t fen;
    };
    // The figure is multiplied by 100 and rounded to the nearest whole fen. 159.99993896484375
    // gives 15999.99, hence 16000, and 499.98999 gives 49998.999, hence 49999. Cutting off the
    // fraction would lose a fen in both. Around half a fen, 0.006 rounds up to 1 and 0.004 down to
    // 0.
    const Case cases[] = {
        {"159.99993896484375", 16000}, {"79.99997", 8000}, {"499.98999", 49999}, {"499.99", 49999},
        {"234.6", 23460},              {"0.006", 1},       {"2999", 299900},     {"0.004", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto j = nlohmann::ordered_json::parse(FullRecord().ToJson());
        // The same figure is stored in five places, the purse, the lounge's earnings, and a
        // history day's money, earnings and single entry, so that they are all held to one
        // rounding rule.
        j["statues"]["Money"] = nlohmann::ordered_json::parse(c.stored);
        j["moneySum"] = nlohmann::ordered_json::parse(c.stored);
        j["history"] = nlohmann::ordered_json::parse(std::string(R"([{"day": 0, "money": )") + c.stored +
                                                     R"(, "earned": )" + c.stored + R"(, "earnedOn": [{"what": "后厨打工", "amount": )" +
                                                     c.stored + R"(}], "spent": 0}])");
        const auto read = SaveDataReader::Read(j.dump());
        // Either Ok or Repaired will do here, since the test is about amounts. A refused record
        // would have no history to index below.
        ASSERT_NE(read.status, SaveReadStatus::Refused);
        const game::Money expected = game::Money::FromFen(c.fen);
        // The purse and moneySum come back in yuan and are converted here; the history already
        // holds Money and is compared directly.
        EXPECT_EQ(game::Money::FromYuan(read.data.statues.Money), expected);
        EXPECT_EQ(game::Money::FromYuan(read.data.moneySum), expected);
        ASSERT_EQ(read.data.history.size(), 1u);
        EXPECT_EQ(read.data.history[0].money, expected);
        EXPECT_EQ(read.data.history[0].earned, expected);
        ASSERT_EQ(read.data.history[0].earnedOn.size(), 1u);
        EXPECT_EQ(read.data.history[0].earnedOn[0].amount, expected);
        // The stored entry has a label and an amount but no cause, so the reader has to work the
        // cause out; this label gives kCard.
        EXPECT_EQ(read.data.history[0].earnedOn[0].cause, game::MoneyCause::kCard);

        // Written back, every figure is the fen in yuan and reads as the same again.
        const auto again = nlohmann::json::parse(read.data.ToJson());
        // The history figures are compared as exact doubles, so the text must keep enough digits
        // to give the same number back. The purse goes through FromYuan instead, which absorbs the
        // small error of a yuan amount held as a float.
        const double yuan = expected.ToYuan();
        EXPECT_EQ(game::Money::FromYuan(again["statues"]["Money"].get<double>()), expected);
        EXPECT_EQ(again["history"][0]["money"].get<double>(), yuan);
        EXPECT_EQ(again["history"][0]["earnedOn"][0]["amount"].get<double>(), yuan);
        EXPECT_EQ(SaveDataReader::Read(read.data.ToJson()).data.history[0].money, expected);
    }
}

// Members a game always writes in range: a record with one out of it is played with the
// member's fallback and said to be repaired; at the very edge it is still a good record.
TEST(SaveDataReader, RepairedMembersTakeTheirFallbackAndAreNamed) {
    using Json = nlohmann::ordered_json;
    // Each case edits the JSON through change and looks at the SaveData read from it through
    // check, so a case can cover both the damage and its outcome.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        SaveReadStatus status;
        std::function<void(const SaveData&)> check;
    };
    // The fallbacks differ by member. Energy and water move to the nearer end of 0 to 100, so -0.5
    // becomes 0 and 100.5 becomes 100. Hotness past 150 does not stop at 150 but goes back to the
    // record's BasicHotness, 19.25. A sum past the purse becomes 0, and IsSaved is taken as true
    // whatever was stored.
    const std::vector<Case> cases = {
        {"IsSaved missing", [](Json& j) { j.erase("IsSaved"); }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_TRUE(d.IsSaved); }},
        {"IsSaved false", [](Json& j) { j["IsSaved"] = false; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_TRUE(d.IsSaved); }},
        {"IsSaved misspelt",
         [](Json& j) {
             // Keys are matched by case: "isSaved" is an unknown member to be ignored, and IsSaved
             // counts as missing.
             j.erase("IsSaved");
             j["isSaved"] = true;
         },
         SaveReadStatus::Repaired, [](const SaveData& d) { EXPECT_TRUE(d.IsSaved); }},
        {"IsSaved as text", [](Json& j) { j["IsSaved"] = "true"; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_TRUE(d.IsSaved); }},
        {"energy at the largest float", [](Json& j) { j["statues"]["Energy"] = 3.4e38; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Energy, 100.0f); }},
        {"energy below 0", [](Json& j) { j["statues"]["Energy"] = -0.5; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Energy, 0.0f); }},
        {"water a hair past 100", [](Json& j) { j["statues"]["Water"] = 100.5; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Water, 100.0f); }},
        {"the bars at their ends",
         [](Json& j) {
             // Both ends belong to the range, so a drained or a full bar must not be reported as
             // damage.
             j["statues"]["Energy"] = 0;
             j["statues"]["Water"] = 100;
         },
         SaveReadStatus::Ok,
         [](const SaveData& d) {
             EXPECT_FLOAT_EQ(d.statues.Energy, 0.0f);
             EXPECT_FLOAT_EQ(d.statues.Water, 100.0f);
         }},
        {"hotness at 150", [](Json& j) { j["statues"]["Hotness"] = 150; }, SaveReadStatus::Ok,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Hotness, 150.0f); }},
        {"hotness past 150", [](Json& j) { j["statues"]["Hotness"] = 150.5; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Hotness, 19.25f); }},  // the record's BasicHotness
        {"hotness far below", [](Json& j) { j["statues"]["Hotness"] = -1e30; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.statues.Hotness, 19.25f); }},
        {"a card without an id", [](Json& j) { j["characterList"][0].erase("id"); }, SaveReadStatus::Repaired,
         [](const SaveData& d) {
             // The entry without an id is dropped and the one after it is kept, moving up to index
             // 0. Cards are known by their id, so a gap does no harm, whereas the item list has to
             // end at its first bad entry.
             ASSERT_EQ(d.characterList.size(), 1u);
             EXPECT_EQ(d.characterList[0].id, 1);
         }},
        {"a second entry for a card",
         [](Json& j) {
             // Both entries now claim card 0, with amounts 2 and 9. The amounts are neither added
             // together nor replaced by the later one.
             j["characterList"][1]["id"] = 0;
             j["characterList"][1]["amount"] = 9;
         },
         SaveReadStatus::Repaired,
         [](const SaveData& d) {
             ASSERT_EQ(d.characterList.size(), 1u);
             EXPECT_EQ(d.characterList[0].amount, 2);  // the first entry stands
         }},
        {"the card list reversed",
         [](Json& j) { std::reverse(j["characterList"].begin(), j["characterList"].end()); }, SaveReadStatus::Ok,
         [](const SaveData& d) {
             // Order in the list carries no meaning for cards, so the reversed list is Ok and
             // keeps its reversed order.
             ASSERT_EQ(d.characterList.size(), 2u);
             EXPECT_EQ(d.characterList[0].id, 1);
             EXPECT_EQ(d.characterList[1].amount, 2);  // card 0, wherever it stands
         }},
        {"the lounge's earnings past the purse", [](Json& j) { j["moneySum"] = 2e12; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.moneySum, 0.0f); }},
        {"a history day out of order",
         [](Json& j) {
             // Days have to rise but may leave gaps: day 2 after day 0 is kept, and day 1 after
             // day 2 is dropped.
             j["history"] = Json::parse(R"([{"day":0,"money":200},{"day":2,"money":180},{"day":1,"money":190}])");
         },
         SaveReadStatus::Repaired,
         [](const SaveData& d) {
             ASSERT_EQ(d.history.size(), 2u);
             EXPECT_EQ(d.history[1].day, 2);
         }},
        {"a history day that is no object",
         [](Json& j) { j["history"] = Json::parse(R"([{"day":0,"money":200},"day one"])"); },
         SaveReadStatus::Repaired, [](const SaveData& d) { EXPECT_EQ(d.history.size(), 1u); }},
        {"a history day's money as text",
         [](Json& j) { j["history"] = Json::parse(R"([{"day":0,"money":"lots","earned":-5}])"); },
         SaveReadStatus::Repaired,
         [](const SaveData& d) {
             ASSERT_EQ(d.history.size(), 1u);  // the day stays, the figures are 0
             EXPECT_TRUE(d.history[0].money.IsZero());
             EXPECT_TRUE(d.history[0].earned.IsZero());
         }},
        {"a history entry of no amount",
         [](Json& j) {
             // An entry needs an amount above 0: the one with -3 and the one with none are both
             // dropped. The day itself stays, with an empty earnedOn.
             j["history"] = Json::parse(R"([{"day":0,"earnedOn":[{"what":"后厨打工","amount":-3},{"what":"x"}]}])");
         },
         SaveReadStatus::Repaired, [](const SaveData& d) { EXPECT_TRUE(d.history.at(0).earnedOn.empty()); }},
        {"a history that is no list", [](Json& j) { j["history"] = 7; }, SaveReadStatus::Repaired,
         [](const SaveData& d) { EXPECT_TRUE(d.history.empty()); }},
        {"a whole history", [](Json& j) { j["history"] = Json::parse(R"([{"day":0,"money":200,"faints":1}])"); },
         SaveReadStatus::Ok, [](const SaveData& d) { EXPECT_EQ(d.history.at(0).faints, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly written full record, so changes do not add up from one
        // case to the next.
        auto j = nlohmann::ordered_json::parse(FullRecord().ToJson());
        c.change(j);
        const auto read = SaveDataReader::Read(j.dump());
        EXPECT_EQ(read.status, c.status);
        // Ties the two answers together: an Ok record has no problems, and a repaired one names at
        // least one.
        EXPECT_EQ(read.problems.empty(), c.status == SaveReadStatus::Ok);
        c.check(read.data);
        // Nothing else of the record is touched.
        EXPECT_FLOAT_EQ(read.data.statues.Money, 234.6f);
        EXPECT_EQ(read.data._cTime.TransToMinutes(), ClockTime(4, 13, 27).TransToMinutes());
    }
}

// The size is checked before anything is parsed: the limit itself is a record, a byte
// more is not, and a number of fifty million digits is refused by its size alone.
TEST(SaveDataReader, ARecordPastTheSizeLimitIsRefusedBeforeItIsParsed) {
    const std::string record = FullRecord().ToJson();
    // Spaces after the closing brace are legal in JSON, so the padding changes the size and
    // nothing else. The subtraction is unsigned and relies on the full record being shorter than
    // the limit.
    const std::string atLimit = record + std::string(SaveDataReader::kMaxRecordBytes - record.size(), ' ');
    ASSERT_EQ(atLimit.size(), SaveDataReader::kMaxRecordBytes);
    EXPECT_EQ(SaveDataReader::Read(atLimit).status, SaveReadStatus::Ok);

    // One more space makes 262145 bytes, so the limit is 262144. The problem has to state the size
    // found.
    const auto over = SaveDataReader::Read(atLimit + " ");
    EXPECT_EQ(over.status, SaveReadStatus::Refused);
    ASSERT_EQ(over.problems.size(), 1u);
    EXPECT_NE(over.problems[0].find("262145 bytes"), std::string::npos) << over.problems[0];

    std::string huge = record;
    // The number is a 1 followed by fifty million zeros, which no double can hold. The single
    // problem must speak of bytes, which tells a refusal by size from one by value.
    huge.replace(huge.find("234.6"), 5, "1" + std::string(50'000'000, '0'));
    const auto big = SaveDataReader::Read(huge);
    EXPECT_EQ(big.status, SaveReadStatus::Refused);
    ASSERT_EQ(big.problems.size(), 1u);
    EXPECT_NE(big.problems[0].find("bytes"), std::string::npos) << big.problems[0];
}

// Inside the limit a number may still have a great many digits; it reads as the number it
// is (here ¥200 and a fraction far below a fen).
TEST(SaveDataReader, ANumberOfManyDigitsInsideTheLimitReadsAsItsValue) {
    std::string text = FullRecord().ToJson();
    // The new number is room + 5 characters long and replaces 5, so the text grows by room and
    // ends 16 bytes under the limit. The size must be taken before the replacement.
    const std::size_t room = SaveDataReader::kMaxRecordBytes - text.size() - 16;
    text.replace(text.find("234.6"), 5, "200." + std::string(room, '0') + "1");
    const auto read = SaveDataReader::Read(text);
    ASSERT_EQ(read.status, SaveReadStatus::Ok);
    // What lies past the many zeros is far below a fen, so the purse is exactly 20000 fen.
    EXPECT_EQ(game::Money::FromYuan(read.data.statues.Money), game::Money::FromFen(20000));
}

// Checks that need the box and the stamina pool: a card the box does not have, a
// background of a card not owned, stamina above the full pool.
TEST(SaveDataReader, ContentChecksOfTheCardsAndTheStamina) {
    struct Case {
        const char* name;
        std::function<void(SaveData&)> change;
        // A null check also tells the loop which answer to expect from the checker: no correction
        // and no problems.
        std::function<void(const SaveData&)> check;  // null: the record is left as it was
    };
    // A box of 14 cards has the ids 0 to 13, so 14 is dropped and 13 is kept. Stamina of exactly
    // 160 passes, while 160.5 is brought down to 160.
    const std::vector<Case> cases = {
        {"a card past the box", [](SaveData& d) { d.characterList.push_back({14, 3, "", "", nullptr, CardType::rare}); },
         [](const SaveData& d) { EXPECT_EQ(d.characterList.size(), 2u); }},
        {"the last card of the box", [](SaveData& d) { d.characterList.push_back({13, 3, "", "", nullptr, CardType::rare}); },
         nullptr},
        {"a background of a card not owned",
         [](SaveData& d) {
             // The card keeps its entry but with amount 0, which counts as not owned; an entry in
             // the list is not enough for a background.
             d.characterList[1].amount = 0;
             d.backImageId = 1;
         },
         [](const SaveData& d) { EXPECT_EQ(d.backImageId, 0); }},
        {"the first card's background before any is owned",
         [](SaveData& d) {
             // Background 0 is allowed with no card owned, since it is also the fallback. If it
             // were refused, there would be nothing to fall back to.
             d.characterList[0].amount = 0;
             d.characterList[1].amount = 0;
             d.backImageId = 0;
         },
         nullptr},
        {"stamina above the full pool", [](SaveData& d) { d.strengthValue = 160.5f; },
         [](const SaveData& d) { EXPECT_FLOAT_EQ(d.strengthValue, 160.0f); }},
        {"stamina at the full pool", [](SaveData& d) { d.strengthValue = 160.0f; }, nullptr},
    };
    // The points and item ids keep their defaults, which must raise no objection to the full
    // record; otherwise the cases with a null check would fail.
    game::SaveContentRules rules;
    rules.cardCount = 14;
    rules.maxStrength = 160.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData d = FullRecord();
        c.change(d);
        // Counted after the change and before the check, so the comparison below sees what the
        // checker did and not the card that the case added.
        const std::size_t cards = d.characterList.size();
        std::vector<std::string> problems;
        // True is expected exactly when nothing had to be corrected, and each faulty case must
        // report one problem, so a single fault may not set off a second.
        EXPECT_EQ(SaveDataReader::CheckAgainstContent(d, rules, problems), c.check == nullptr);
        EXPECT_EQ(problems.size(), c.check ? 1u : 0u);
        if (c.check) {
            c.check(d);
        } else {
            EXPECT_EQ(d.characterList.size(), cards);
        }
    }
}
