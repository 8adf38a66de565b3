/*
 * Checks that JsonReader fills plain structs from JSON and survives bad input without throwing.
 * Parse either accepts an object or leaves a reader with an error text, on which reads change
 * nothing. On a good reader, Read, Object and Array store usable values, keep defaults for missing
 * or refused members, and collect one message per refusal, which Problems returns. ReadRecord
 * drives all of these over a nested Record, and several tests share it to compare the filled
 * record with the messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"

using engine::JsonReader;

namespace {

// The numbers are what the JSON holds. sunny and storm serve as the lower and upper limit when
// reading, so the values must stay contiguous for the range check to be enough.
enum class Weather { sunny = 0, cloudy = 1, rainy = 2, storm = 3 };

// Hours default to 5 rather than 0, so a kept default can be told from a zeroed field.
struct Clock {
    int _days = 0;
    int _hours = 5;
    int _minutes = 0;
};

// An id of -1 marks an element whose id was never read, since the JSON in these tests uses
// positive ids.
struct Item {
    int id = -1;
    Weather type = Weather::sunny;
    float realPrice = 0.0f;
};

// A cut-down save record with the defaults of a fresh one.
struct Record {
    std::string playerPrefsKey;
    bool IsSaved = false;
    float TimeMulti = 15.0f;
    int TimePassingMulti = 5;
    double moneySum = 0.0;
    Clock _cTime;
    std::vector<Item> itemsSaveList;
    std::vector<Weather> weatherList;
    // Starts non-empty so the tests can tell a kept default, {7}, from an array that was replaced.
    std::vector<int> numbers = {7};
};

// Reads each member by name, so the order in the JSON does not matter; the order of the calls here
// decides the order of the problems. Whatever is missing or refused leaves d as it was. Returns
// the problems gathered by r, including those from nested objects and elements.
std::vector<std::string> ReadRecord(JsonReader& r, Record& d) {
    r.Read("playerPrefsKey", d.playerPrefsKey);
    r.Read("IsSaved", d.IsSaved);
    r.Read("TimeMulti", d.TimeMulti);
    r.Read("TimePassingMulti", d.TimePassingMulti);
    r.Read("moneySum", d.moneySum);
    // The nested reader reports into the same list as r, with "_cTime." put before the member
    // name. Both ends of each range are allowed.
    r.Object("_cTime", [&](JsonReader& t) {
        t.Read("_days", d._cTime._days, 0, 30);
        t.Read("_hours", d._cTime._hours, 0, 23);
        t.Read("_minutes", d._cTime._minutes, 0, 59);
    });
    // The callback gets an Item that already holds its defaults, so an element such as {"id": 8}
    // needs no special handling.
    r.Array("itemsSaveList", d.itemsSaveList, [](JsonReader& e, Item& item) {
        e.Read("id", item.id);
        e.Read("type", item.type, Weather::sunny, Weather::storm);
        e.Read("realPrice", item.realPrice);
    });
    // Elements here are bare values, so they are read with Value and no member name. The last
    // argument is what a refused element holds: cloudy, rather than the enum's zero value, sunny.
    r.Array("weatherList", d.weatherList, [](JsonReader& e, Weather& w) {
        e.Value(w, Weather::sunny, Weather::storm);
    }, Weather::cloudy);
    // Without a callback the elements are read directly, and a refused one becomes 0.
    r.Array("numbers", d.numbers);
    return r.Problems();
}

TEST(JsonReader, ReadsEveryKindOfMember) {
    JsonReader r = JsonReader::Parse(R"({
        "playerPrefsKey": "AutoSave", "IsSaved": true, "TimeMulti": 20.5, "TimePassingMulti": 3,
        "moneySum": 1234.25, "unknownMember": [1, 2],
        "_cTime": {"_days": 4, "_hours": 14, "_minutes": 30},
        "itemsSaveList": [{"id": 3, "type": 2, "realPrice": 9.5}, {"id": 8}],
        "weatherList": [0, 3, 1], "numbers": [1, 2, 3]})");
    ASSERT_TRUE(r.Ok()) << r.Error();
    Record d;
    // The JSON also holds unknownMember, which is ignored without a problem.
    EXPECT_TRUE(ReadRecord(r, d).empty());
    EXPECT_EQ(d.playerPrefsKey, "AutoSave");
    EXPECT_TRUE(d.IsSaved);
    EXPECT_EQ(d.TimeMulti, 20.5f);
    EXPECT_EQ(d.TimePassingMulti, 3);
    EXPECT_EQ(d.moneySum, 1234.25);
    EXPECT_EQ(d._cTime._days, 4);
    EXPECT_EQ(d._cTime._hours, 14);
    EXPECT_EQ(d._cTime._minutes, 30);
    ASSERT_EQ(d.itemsSaveList.size(), 2u);
    EXPECT_EQ(d.itemsSaveList[0].id, 3);
    EXPECT_EQ(d.itemsSaveList[0].type, Weather::rainy);
    EXPECT_EQ(d.itemsSaveList[0].realPrice, 9.5f);
    // Members missing from an element keep the element defaults.
    EXPECT_EQ(d.itemsSaveList[1].id, 8);
    EXPECT_EQ(d.itemsSaveList[1].type, Weather::sunny);
    EXPECT_EQ(d.weatherList, (std::vector<Weather>{Weather::sunny, Weather::storm, Weather::cloudy}));
    // The array replaces the default {7} instead of adding to it.
    EXPECT_EQ(d.numbers, (std::vector<int>{1, 2, 3}));
}

TEST(JsonReader, MissingMembersKeepDefaultsSilently) {
    JsonReader r = JsonReader::Parse(R"({"_cTime": {}})");
    ASSERT_TRUE(r.Ok());
    Record d;
    // Absence is not a problem, neither for the whole array nor for members inside the empty
    // _cTime object.
    EXPECT_TRUE(ReadRecord(r, d).empty());
    EXPECT_EQ(d.TimeMulti, 15.0f);
    EXPECT_EQ(d._cTime._hours, 5);
    EXPECT_EQ(d.numbers, std::vector<int>{7});
    EXPECT_FALSE(r.Has("IsSaved"));
}

// One member at a time: its JSON text, how it is read, and the problem it must give
// (empty: accepted). Whatever is refused must leave the default untouched.
TEST(JsonReader, UnusableMembersKeepTheirDefaultAndAreReported) {
    // For the rows with an empty problem, read checks the accepted value instead of the default.
    // The rows sit close to the limits: the largest float, about 3.4028e38, is accepted and
    // 3.41e38 is not, while -2147483648 fits an int and -2147483649 does not. 3.0 counts as an
    // integer and 2.5 does not, and a quoted number is never converted.
    const struct {
        const char* json;
        std::function<bool(JsonReader&)> read;  // true when the value is still the default
        const char* problem;
    } cases[] = {
        {R"({"money": "lots"})", [](JsonReader& r) { float v = 1.5f; r.Read("money", v); return v == 1.5f; },
         "money: expected a number, found a string"},
        {R"({"money": null})", [](JsonReader& r) { float v = 1.5f; r.Read("money", v); return v == 1.5f; },
         "money: expected a number, found null"},
        {R"({"money": 1e39})", [](JsonReader& r) { float v = 1.5f; r.Read("money", v); return v == 1.5f; },
         "money: 1e+39 is too large for a float"},
        {R"({"money": -3.4028235e38})", [](JsonReader& r) { float v = 1.5f; r.Read("money", v); return v == -std::numeric_limits<float>::max(); },
         ""},
        {R"({"money": 3.41e38})", [](JsonReader& r) { float v = 1.5f; r.Read("money", v); return v == 1.5f; },
         "money: 3.41e+38 is too large for a float"},
        {R"({"money": -1e300})", [](JsonReader& r) { double v = 1.5; r.Read("money", v); return v != 1.5; },
         ""},
        {R"({"days": 2.5})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: expected an integer, found 2.5"},
        {R"({"days": "3"})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: expected an integer, found a string"},
        {R"({"days": 2147483648})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: 2147483648 is out of range for an integer"},
        {R"({"days": -2147483649})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: -2147483649 is out of range for an integer"},
        {R"({"days": 18446744073709551615})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: 18446744073709551615 is out of range for an integer"},
        {R"({"days": 1e300})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 9; },
         "days: 1e+300 is out of range for an integer"},
        // A whole number written with a decimal point is still a whole number.
        {R"({"days": 3.0})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == 3; }, ""},
        {R"({"days": -2147483648})", [](JsonReader& r) { int v = 9; r.Read("days", v); return v == -2147483647 - 1; }, ""},
        {R"({"days": 31})", [](JsonReader& r) { int v = 9; r.Read("days", v, 0, 30); return v == 9; },
         "days: 31 is outside 0 to 30"},
        {R"({"rate": 2.5})", [](JsonReader& r) { float v = 1; r.Read("rate", v, 0.0f, 1.0f); return v == 1; },
         "rate: 2.5 is outside 0 to 1"},
        {R"({"saved": 1})", [](JsonReader& r) { bool v = false; r.Read("saved", v); return !v; },
         "saved: expected true or false, found a number"},
        {R"({"key": 5})", [](JsonReader& r) { std::string v = "d"; r.Read("key", v); return v == "d"; },
         "key: expected a string, found a number"},
        {R"({"type": 4})", [](JsonReader& r) { Weather v = Weather::cloudy; r.Read("type", v, Weather::sunny, Weather::storm); return v == Weather::cloudy; },
         "type: 4 is outside 0 to 3"},
        {R"({"type": -1})", [](JsonReader& r) { Weather v = Weather::cloudy; r.Read("type", v, Weather::sunny, Weather::storm); return v == Weather::cloudy; },
         "type: -1 is outside 0 to 3"},
        {R"({"type": "rainy"})", [](JsonReader& r) { Weather v = Weather::cloudy; r.Read("type", v, Weather::sunny, Weather::storm); return v == Weather::cloudy; },
         "type: expected an integer, found a string"},
        {R"({"list": {"0": 1}})", [](JsonReader& r) { std::vector<int> v{4}; r.Array("list", v); return v == std::vector<int>{4}; },
         "list: expected an array, found an object"},
        {R"({"time": [1, 2]})", [](JsonReader& r) { bool called = false; r.Object("time", [&](JsonReader&) { called = true; }); return !called; },
         "time: expected an object, found an array"},
    };
    for (const auto& c : cases) {
        JsonReader r = JsonReader::Parse(c.json);
        // Every row is valid JSON, so a refusal must come from reading the member and not from
        // parsing.
        ASSERT_TRUE(r.Ok()) << c.json;
        EXPECT_TRUE(c.read(r)) << c.json;
        if (*c.problem) {
            // Compares the whole list, so a second message for the same member would fail too.
            EXPECT_EQ(r.Problems(), std::vector<std::string>{c.problem}) << c.json;
        } else {
            // The message after << is evaluated only when the check fails, and then the list has
            // an entry; front() is never called on an empty list.
            EXPECT_TRUE(r.Problems().empty()) << c.json << ": " << r.Problems().front();
        }
    }
}

// Covers text that is cut short or has something extra, valid JSON whose top level is no object,
// and things the JSON grammar does not allow, such as NaN, comments, a trailing comma and bytes
// that are not UTF-8.
TEST(JsonReader, TextThatIsNoJsonObjectIsRefusedWithoutThrowing) {
    const char* const texts[] = {
        "", "   ", "{", "not json", R"({"a": 1} trailing)", R"({"a": 1,})", "[1, 2]", "42",
        "null", R"({"a": NaN})", "{\"a\": \"\xff\xfe\"}", "\xef\xbb\xbf{", R"({"a": 1 /* c */})",
    };
    for (const char* text : texts) {
        JsonReader r = JsonReader::Parse(text);
        EXPECT_FALSE(r.Ok()) << text;
        EXPECT_FALSE(r.Error().empty()) << text;
        // A refused reader is harmless: every read keeps its default and says nothing.
        Record d;
        EXPECT_TRUE(ReadRecord(r, d).empty()) << text;
        EXPECT_EQ(d.TimeMulti, 15.0f);
        EXPECT_TRUE(d.itemsSaveList.empty());
    }
    // The two kinds of refusal read differently: "[1]" parses but is no object, while "{" does not
    // parse at all.
    EXPECT_NE(JsonReader::Parse("[1]").Error().find("found an array"), std::string::npos);
    EXPECT_NE(JsonReader::Parse("{").Error().find("not valid JSON"), std::string::npos);
}

TEST(JsonReader, ProblemsNameTheFullPathThroughObjectsAndArrays) {
    // Mixes good and bad values at each level, to show that one refusal does not stop the reading
    // of its neighbours. In itemsSaveList[3], for example, id 4 is stored although realPrice is
    // refused.
    JsonReader r = JsonReader::Parse(R"({
        "_cTime": {"_days": "four", "_hours": 99},
        "itemsSaveList": [{"id": 1}, {"id": "x", "type": 9}, 5, {"id": 4, "realPrice": true}],
        "weatherList": [1, 7, "2", 3],
        "numbers": [1, 2.5, null]})");
    ASSERT_TRUE(r.Ok());
    Record d;
    const std::vector<std::string> problems = ReadRecord(r, d);
    // Problems come in the order ReadRecord reads, and array indexes count from 0. An element that
    // is no object, like the 5, is reported once under its own path, with nothing about the
    // members it lacks.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "_cTime._days: expected an integer, found a string",
                            "_cTime._hours: 99 is outside 0 to 23",
                            "itemsSaveList[1].id: expected an integer, found a string",
                            "itemsSaveList[1].type: 9 is outside 0 to 3",
                            "itemsSaveList[2]: expected an object, found a number",
                            "itemsSaveList[3].realPrice: expected a number, found a boolean",
                            "weatherList[1]: 7 is outside 0 to 3",
                            "weatherList[2]: expected an integer, found a string",
                            "numbers[1]: expected an integer, found 2.5",
                            "numbers[2]: expected an integer, found null",
                        }));
    // Bad elements keep their default and their place; good ones are read.
    ASSERT_EQ(d.itemsSaveList.size(), 4u);
    EXPECT_EQ(d.itemsSaveList[0].id, 1);
    EXPECT_EQ(d.itemsSaveList[1].id, -1);
    EXPECT_EQ(d.itemsSaveList[1].type, Weather::sunny);
    // The whole element was refused, yet it still takes up a place, so the id 4 after it stays at
    // index 3.
    EXPECT_EQ(d.itemsSaveList[2].id, -1);
    EXPECT_EQ(d.itemsSaveList[3].id, 4);
    EXPECT_EQ(d.itemsSaveList[3].realPrice, 0.0f);
    // Only the first cloudy was read, from the 1. The 7 and the "2" were refused and took the
    // fallback given in ReadRecord.
    EXPECT_EQ(d.weatherList,
              (std::vector<Weather>{Weather::cloudy, Weather::cloudy, Weather::cloudy, Weather::storm}));
    // Refused elements become 0, not the 7 of the default list, because the array itself was
    // accepted and replaced it.
    EXPECT_EQ(d.numbers, (std::vector<int>{1, 0, 0}));
    // 99 was refused, so the hour keeps its default of 5 instead of being clamped to 23.
    EXPECT_EQ(d._cTime._hours, 5);
}

TEST(JsonReader, DeeplyNestedPathsAndAnEmptyArray) {
    JsonReader r = JsonReader::Parse(R"({"a": {"b": [{"c": [{"d": "x"}]}]}, "empty": []})");
    ASSERT_TRUE(r.Ok());
    // Each level adds its part to the path: "a", then "b[0]", then "c[0]", then "d". The message
    // is asked of the outermost reader, which shows that nested readers pass their problems up.
    r.Object("a", [](JsonReader& a) {
        std::vector<int> outer{1};
        a.Array("b", outer, [](JsonReader& b, int&) {
            std::vector<int> inner;
            b.Array("c", inner, [](JsonReader& c, int& v) { c.Read("d", v); });
        });
    });
    std::vector<int> empty{1, 2};
    // An empty array is a value like any other: the read succeeds and clears the default {1, 2},
    // unlike a missing array, which would keep it.
    EXPECT_TRUE(r.Array("empty", empty));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(r.Problems(), std::vector<std::string>{"a.b[0].c[0].d: expected an integer, found a string"});
}

TEST(JsonReader, ReadsAValueParsedElsewhere) {
    const nlohmann::json value = nlohmann::json::parse(R"({"Money": 12, "Water": "wet"})");
    // Built straight from a parsed value, without Parse or its text checks. Reads, defaults and
    // problems work the same way.
    JsonReader r(value);
    float money = 0, water = 50;
    // Read returns true when it stored a value and false when it refused one, so a caller can
    // react to a single member without going through the problems.
    EXPECT_TRUE(r.Read("Money", money));
    EXPECT_FALSE(r.Read("Water", water));
    EXPECT_EQ(money, 12.0f);
    EXPECT_EQ(water, 50.0f);
    EXPECT_EQ(r.Problems(), std::vector<std::string>{"Water: expected a number, found a string"});
}

}  // namespace
