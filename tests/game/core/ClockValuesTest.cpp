/*
 * Pins the arithmetic, text and JSON rules of ClockTime, TimeSchedule and FourStatuses. A
 * ClockTime keeps its parts as constructed, carries when added, subtracted or set, and is compared
 * by total minutes. A TimeSchedule has no day, so whole days fall away from it and comparisons
 * with a clock ignore the clock's day. The JSON tests fix the member names and show that reading
 * replaces only members with usable values. Each test builds its own values, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"

using game::ClockTime;
using game::FourStatuses;
using game::TimeSchedule;

namespace {

// Compares the parts one by one, since a comparison of totals would let 30 hours pass for 1 day 6
// hours.
void ExpectClock(const ClockTime& c, int d, int h, int m) {
    EXPECT_EQ(c.Days(), d);
    EXPECT_EQ(c.Hours(), h);
    EXPECT_EQ(c.Minutes(), m);
}

}  // namespace

TEST(ClockTime, AdditionCarriesIntoTheNextDay) {
    // 50 + 20 minutes leave 10 and carry an hour; 23 + 1 hours leave 0 and carry a day.
    ExpectClock(ClockTime(0, 23, 50) + ClockTime(0, 0, 20), 1, 0, 10);
}

TEST(ClockTime, SubtractionIsASignedDurationWithNonPositiveParts) {
    ExpectClock(ClockTime(1, 0, 10) - ClockTime(0, 23, 50), 0, 0, 20);
    const ClockTime back = ClockTime(0, 23, 50) - ClockTime(1, 0, 10);
    ExpectClock(back, 0, 0, -20);
    EXPECT_EQ(back.TransToMinutes(), -20);
    // Truncating division: the remainder keeps the dividend's sign in every part.
    const ClockTime longer = ClockTime(0, 0, 0) - ClockTime(1, 1, 30);
    // The total is -1530 minutes: -1 day leaves -90, and -1 hour leaves -30.
    ExpectClock(longer, -1, -1, -30);
    EXPECT_EQ(longer.TransToMinutes(), -(1440 + 90));
}

TEST(ClockTime, SettersReplaceTheFieldAndCarryTheQuotient) {
    ClockTime m(0, 23, 10);
    m.SetMinutes(125);  // 125 mod 60 replaces the 10, 2 hours carry onto 23
    ExpectClock(m, 1, 1, 5);

    ClockTime h(3, 7, 0);
    h.SetHours(26);  // the old 7 is discarded
    // 26 hours leave 2 and carry one day onto the 3.
    ExpectClock(h, 4, 2, 0);

    ClockTime add(0, 22, 30);
    add.SetMinutes(add.Minutes() + 24 * 60 + 45);  // the add-with-carry idiom
    // 30 + 1440 + 45 is 1515 minutes, which leaves 15 and carries 25 hours; 22 + 25 is 47 hours,
    // which leaves 23 and carries one day.
    ExpectClock(add, 1, 23, 15);

    ClockTime neg(0, 5, 10);
    neg.SetMinutes(neg.Minutes() - 20);  // -10 minutes: the hour stays, minute goes negative
    ExpectClock(neg, 0, 5, -10);
    // -10 / 60 truncates to 0, so no hour is borrowed, yet the total is still right: 5 * 60 - 10.
    EXPECT_EQ(neg.TransToMinutes(), 290);
}

TEST(ClockTime, ConstructorStoresUnnormalisedAndComparesByTotal) {
    const ClockTime raw(0, 30, 0);
    ExpectClock(raw, 0, 30, 0);
    const ClockTime norm(1, 6, 0);
    // Both are 1800 minutes, so they compare as equal although their parts differ.
    EXPECT_TRUE(raw >= norm && raw <= norm);
    EXPECT_FALSE(raw < norm || raw > norm);
    EXPECT_TRUE(ClockTime(2, 0, 0) > ClockTime(1, 23, 59));
}

TEST(ClockTime, Conversions) {
    const ClockTime c(2, 14, 30);
    EXPECT_EQ(c.TransToMinutes(), 2 * 1440 + 14 * 60 + 30);
    EXPECT_FLOAT_EQ(c.TransToFloatMinutes(), 3750.0f);
    EXPECT_FLOAT_EQ(c.TransToFloatHours(), 62.5f);
    // The OneDay and WithoutDay forms leave out the 2 days: 14 * 60 + 30 is 870 minutes, or 14.5
    // hours.
    EXPECT_FLOAT_EQ(c.OneDayToFloatHours(), 14.5f);
    EXPECT_EQ(c.OneDayToMinutes(), 870);
    EXPECT_EQ(c.TimeWithoutDayToMinutes(), 870);
}

TEST(ClockTime, ArithmeticWrapsInsteadOfOverflowing) {
    // A tampered record can hold any 32-bit day; the sums must stay defined.
    const ClockTime huge(INT_MAX, 23, 59);
    const ClockTime sum = huge + huge;
    (void)sum.TransToMinutes();
    ClockTime c(INT_MAX, 0, 0);
    c.SetHours(48);
    // 48 hours carry two days: the first step wraps INT_MAX to INT_MIN, the second gives INT_MIN +
    // 1.
    EXPECT_EQ(c.Days(), INT_MIN + 1);
}

struct DayTextCase {
    int hours, minutes;
    const char* text;
};

TEST(ClockTime, TimeOfDayTextHasNoLeadingZeros) {
    const DayTextCase cases[] = {{5, 0, "5点整"}, {14, 30, "14点30分"}, {9, 5, "9点5分"}, {0, 0, "0点整"}};
    for (const auto& k : cases) {
        // Day 7 is there to show that the day stays out of the text.
        EXPECT_EQ(ClockTime(7, k.hours, k.minutes).OneDayTransToString(), k.text);
        EXPECT_EQ(TimeSchedule(k.hours, k.minutes).TransToString(), k.text);
    }
}

TEST(TimeSchedule, LengthText) {
    // A part that is zero is left out together with its unit, so a length of nothing is an empty
    // string.
    const DayTextCase cases[] = {{2, 30, "2小时 30分钟"}, {2, 0, "2小时"}, {0, 45, "45分钟"}, {0, 0, ""}};
    for (const auto& k : cases) EXPECT_EQ(TimeSchedule(k.hours, k.minutes).ToCostTimeString(), k.text);
}

TEST(TimeSchedule, ResetAndAddDropWholeDays) {
    TimeSchedule t(23, 40);
    t.AddMinutes(90);
    // 23:40 plus 90 minutes is 1510; less a day of 1440 that leaves 70, or 1:10.
    EXPECT_EQ(t.hours, 1);
    EXPECT_EQ(t.minutes, 10);
    t.ResetMinutes(1500);
    // 1500 less 1440 is 60. The earlier 1:10 is replaced; added on, it would have given 2:10.
    EXPECT_EQ(t.hours, 1);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(TimeSchedule(2, 15).TransToMinutes(), 135);
    EXPECT_FLOAT_EQ(TimeSchedule(2, 15).TransToFloatHours(), 2.25f);
}

TEST(TimeSchedule, ComparesWithTheClocksTimeOfDayOnly) {
    const TimeSchedule eight(8, 0);
    // IsBefore is strict, so the very same minute belongs to IsAfterOrEqual.
    EXPECT_FALSE(eight.IsBefore(ClockTime(3, 8, 0)));
    EXPECT_TRUE(eight.IsAfterOrEqual(ClockTime(3, 8, 0)));
    EXPECT_TRUE(eight.IsBefore(ClockTime(0, 8, 1)));
    EXPECT_TRUE(TimeSchedule(7, 59).IsBefore(ClockTime(0, 8, 0)));
    // A later day at an earlier hour counts as earlier.
    EXPECT_FALSE(eight.IsBefore(ClockTime(9, 7, 0)));
}

TEST(FourStatuses, ArithmeticAndWithoutMoney) {
    const FourStatuses a(10, 1, -30, 5);
    const FourStatuses b(-4, 2, 10, 5);
    // Each member is worked out by itself, for example Energy: (-30 + 10) * 0.5 is -10.
    const FourStatuses s = (a + b) * 0.5f;
    EXPECT_FLOAT_EQ(s.Money, 3);
    EXPECT_FLOAT_EQ(s.Hotness, 1.5f);
    EXPECT_FLOAT_EQ(s.Energy, -10);
    EXPECT_FLOAT_EQ(s.Water, 5);
    const FourStatuses d = a - b;
    EXPECT_FLOAT_EQ(d.Money, 14);
    EXPECT_FLOAT_EQ(d.Energy, -40);
    const FourStatuses w = a.WithoutMoney();
    EXPECT_FLOAT_EQ(w.Money, 0);
    EXPECT_FLOAT_EQ(w.Energy, -30);
}

TEST(ClockValuesJson, RoundTripUsesTheMemberNames) {
    const nlohmann::json j = {{"t", ClockTime(4, 0, 30)}, {"s", TimeSchedule(6, 15)},
                              {"f", FourStatuses(234.6f, 18, 100, 99.5f)}};
    // The library's objects sort their keys, hence f, s, t. Widening 234.6f to double as it is
    // would print 234.600006..., so the writer has to store the short decimal. Renaming a key here
    // would leave existing data unread.
    EXPECT_EQ(j.dump(),
              R"({"f":{"Energy":100.0,"Hotness":18.0,"Money":234.6,"Water":99.5},)"
              R"("s":{"hours":6,"minutes":15},"t":{"_days":4,"_hours":0,"_minutes":30}})");
    const nlohmann::json back = nlohmann::json::parse(j.dump());
    ExpectClock(back["t"].get<ClockTime>(), 4, 0, 30);
    EXPECT_EQ(back["s"].get<TimeSchedule>().minutes, 15);
    EXPECT_FLOAT_EQ(back["f"].get<FourStatuses>().Money, 234.6f);
}

TEST(ClockValuesJson, BadMembersKeepTheirDefaults) {
    // One object serves all three readers, and each takes just its own members. Text, null, a
    // boolean, a fraction for a whole number and figures too large for the type are all refused;
    // _hours and Energy are the usable ones.
    const auto j = nlohmann::json::parse(
        R"({"_days": "3", "_hours": 7, "_minutes": 1e12, "Money": null, "Hotness": 1e300,
            "Energy": 55, "hours": 2.5, "minutes": true})");
    ClockTime c(1, 2, 3);
    // Called directly because get<>() would start from a fresh value, and the 1 and 3 that must
    // survive would not be there.
    game::from_json(j, c);
    ExpectClock(c, 1, 7, 3);
    FourStatuses f(200, 18, 100, 100);
    game::from_json(j, f);
    EXPECT_FLOAT_EQ(f.Money, 200);
    EXPECT_FLOAT_EQ(f.Hotness, 18);
    EXPECT_FLOAT_EQ(f.Energy, 55);
    EXPECT_FLOAT_EQ(f.Water, 100);
    TimeSchedule t(8, 0);
    game::from_json(j, t);
    EXPECT_EQ(t.hours, 8);
    EXPECT_EQ(t.minutes, 0);
    // Not an object at all.
    ClockTime d(5, 5, 5);
    game::from_json(nlohmann::json::array({1, 2, 3}), d);
    ExpectClock(d, 5, 5, 5);
}
