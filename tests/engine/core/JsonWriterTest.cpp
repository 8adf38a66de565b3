/*
 * Checks JSON output by building small records, comparing the exact text where the format matters,
 * and parsing it again with JsonReader. Members appear in call order, and Text() yields the
 * complete object that the reader then takes apart by key. The round trip shows that floats return
 * exactly, that non-finite numbers leave the caller's defaults alone, and that invalid UTF-8 does
 * not spoil the members after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

using engine::JsonReader;
using engine::JsonWriter;

namespace {

// The gap between 0 and 2 lets the expected [2,0] show that enums are written by value, not by
// position.
enum class Weather { sunny = 0, rainy = 2 };

TEST(JsonWriter, WritesMembersInOrderAndReadsBackTheSame) {
    const std::vector<Weather> weather{Weather::rainy, Weather::sunny};
    const std::vector<std::pair<int, float>> items{{1, 9.5f}, {-1, 0.0f}};
    JsonWriter w;
    w.Write("playerPrefsKey", "存档1");
    w.Write("IsSaved", true);
    w.Write("TimeMulti", 0.1f);
    w.Write("moneySum", 1234.5);
    w.Write("layer", 3);
    w.Object("_cTime", [](JsonWriter& t) {
        t.Write("_days", 4);
        t.Write("_hours", 14);
    });
    w.Array("itemsSaveList", items, [](JsonWriter& e, const std::pair<int, float>& item) {
        e.Write("id", item.first);
        e.Write("realPrice", item.second);
    });
    w.Array("weatherList", weather);
    const std::string text = w.Text();
    EXPECT_EQ(text,
              R"({"playerPrefsKey":"存档1","IsSaved":true,"TimeMulti":0.1,"moneySum":1234.5,"layer":3,)"
              R"("_cTime":{"_days":4,"_hours":14},)"
              R"("itemsSaveList":[{"id":1,"realPrice":9.5},{"id":-1,"realPrice":0.0}],"weatherList":[2,0]})");

    JsonReader r = JsonReader::Parse(text);
    ASSERT_TRUE(r.Ok());
    float timeMulti = 0;
    std::vector<int> weatherRead;
    EXPECT_TRUE(r.Read("TimeMulti", timeMulti));
    EXPECT_EQ(timeMulti, 0.1f);
    EXPECT_TRUE(r.Array("weatherList", weatherRead));
    EXPECT_EQ(weatherRead, (std::vector<int>{2, 0}));
}

TEST(JsonWriter, FloatsUseTheFewestDigitsThatReadBackExactly) {
    // 16777217.0f is already 16777216 as a float, and 1e-38f and denorm_min lie below the normal
    // range. -0.0f equals 0.0f under EXPECT_EQ, so its sign goes unchecked.
    const float values[] = {0.1f, 234.6f, 1.0f / 3.0f, 16777217.0f, -0.0f, 1e-38f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()};
    for (const float v : values) {
        JsonWriter w;
        w.Write("v", v);
        JsonReader r = JsonReader::Parse(w.Text());
        // Differs from every tested value, so a Read that returns true without storing anything is
        // caught.
        float back = 12345.0f;
        ASSERT_TRUE(r.Read("v", back)) << w.Text();
        EXPECT_EQ(back, v) << w.Text();
    }
    JsonWriter w;
    // Widened to double this float is about 234.600006, so the short text requires choosing digits
    // at float precision.
    w.Write("v", 234.6f);
    EXPECT_EQ(w.Text(), R"({"v":234.6})");
}

TEST(JsonWriter, NonFiniteNumbersBecomeNullAndReadBackAsDefaults) {
    JsonWriter w;
    w.Write("Money", std::numeric_limits<float>::quiet_NaN());
    w.Write("Water", std::numeric_limits<float>::infinity());
    JsonReader r = JsonReader::Parse(w.Text());
    ASSERT_TRUE(r.Ok()) << w.Text();
    float money = 100, water = 50;
    EXPECT_FALSE(r.Read("Money", money));
    EXPECT_FALSE(r.Read("Water", water));
    EXPECT_EQ(money, 100.0f);
    EXPECT_EQ(water, 50.0f);
    EXPECT_EQ(r.Problems().size(), 2u);
}

TEST(JsonWriter, BrokenUtf8IsReplacedInsteadOfLosingTheRecord) {
    JsonWriter w;
    w.Write("sellingText", std::string("ok\xff\xfe", 4));
    w.Write("after", 1);
    const std::string text = w.Text();
    JsonReader r = JsonReader::Parse(text);
    ASSERT_TRUE(r.Ok()) << text;
    std::string selling;
    int after = 0;
    EXPECT_TRUE(r.Read("sellingText", selling));
    // Pins just the valid prefix; the form of the replacement is left open.
    EXPECT_EQ(selling.rfind("ok", 0), 0u);
    EXPECT_TRUE(r.Read("after", after));
    EXPECT_EQ(after, 1);
}

}  // namespace
