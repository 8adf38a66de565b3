/*
 * Checks the component that opens and closes a place card by the game clock. The tests attach it
 * to a card before the scene begins, then either ask it about a given time or move the clock, and
 * look at the card's open flag, its colour, the notices and the sounds. After setting the clock by
 * hand they call OnShow, which brings the card up to date. A refused tap or confirm has to explain
 * itself with the place's own message and opening time, or with the rain text when rain has shut
 * the place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/OpeningHours.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ClockTime;
using game::LocationAction;
using game::OpeningHours;
using game_test::ActionScene;
using game_test::kMapIcon;
using game_test::Notice;
using Names = std::vector<std::string>;

namespace {

struct Hours {
    game::TimeSchedule open, close;
    bool overDay;
};

// The limit sits on the card's own node and shares the button that expands the card, so one click
// leads either to a refusal or to an expansion. It is called before Begin, so hours, texts and
// button are in place when the scene starts.
OpeningHours* Limit(ActionScene& s, LocationAction* a, Hours h) {
    auto* limit = a->node->AddComponent<OpeningHours>();
    limit->OpenTime = h.open;
    limit->CloseTime = h.close;
    limit->IsOverDay = h.overDay;
    limit->refuseMessage = "图书馆还没开门。";
    limit->refuseAfterClose = "图书馆已闭馆。";
    limit->button = a->backbutton;
    (void)s;
    return limit;
}

}  // namespace

TEST(LocationTimeLimit, OpeningRuleAtItsBoundaries) {
    struct Case {
        Hours hours;
        int h, m;
        bool open;
    };
    const Hours day{{8, 0}, {20, 0}, false};
    const Hours night{{22, 0}, {6, 0}, true};
    // Daytime hours leave out both ends: 8:00 and 20:00 are closed, 8:01 and 19:59 are open.
    // Overnight hours include both: 22:00 and 6:00 are open, 21:59 and 6:01 are closed.
    const std::vector<Case> cases = {
        {day, 8, 0, false},    {day, 8, 1, true},     {day, 19, 59, true},  {day, 20, 0, false},
        {day, 3, 0, false},    {night, 22, 0, true},  {night, 23, 59, true}, {night, 0, 0, true},
        {night, 6, 0, true},   {night, 6, 1, false},  {night, 21, 59, false}, {night, 12, 0, false},
    };
    ActionScene s;
    LocationAction* a = s.AddCard("Library", 0);
    OpeningHours* limit = Limit(s, a, day);
    s.Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hours.overDay ? "overnight " : "daytime ") << c.h << ":" << c.m);
        limit->OpenTime = c.hours.open;
        limit->CloseTime = c.hours.close;
        limit->IsOverDay = c.hours.overDay;
        // The time is passed in, so the scene clock need not move and one component can serve all
        // the cases.
        EXPECT_EQ(limit->IsOpenAt(ClockTime(3, c.h, c.m)), c.open);
    }
}

TEST(LocationTimeLimit, FollowsTheClockAndGreysTheCardOnlyOnAChange) {
    ActionScene s;
    LocationAction* a = s.AddCard("Library", 0);
    Limit(s, a, {{5, 30}, {6, 0}, false});
    s.Begin();
    // 5:00 at the start: closed and grey.
    EXPECT_FALSE(a->IsOpen);
    EXPECT_EQ(a->backImage->color, OpeningHours::kClosedColor);

    a->backImage->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);  // left alone while nothing changes
    // Two seconds bring the clock from 5:00 to 5:30. That is the opening minute itself, which is
    // still closed, so the state has not changed and the test's own grey must survive.
    s.Frames(2, 1.0f);  // natural time, 15 minutes a second
    EXPECT_FALSE(a->IsOpen);
    EXPECT_EQ(a->backImage->color, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    s.Frames(1, 1.0f);  // 5:45
    EXPECT_TRUE(a->IsOpen);
    EXPECT_EQ(a->backImage->color, OpeningHours::kOpenColor);
    s.Frames(1, 1.0f);  // 6:00
    EXPECT_FALSE(a->IsOpen);
    EXPECT_EQ(a->backImage->color, OpeningHours::kClosedColor);
}

TEST(LocationTimeLimit, ClosedCardExplainsItselfAndRainWins) {
    ActionScene s;
    LocationAction* a = s.AddCard("Library", 0);
    OpeningHours* limit = Limit(s, a, {{8, 30}, {20, 0}, false});
    s.Begin();
    a->backbutton->onClick.Invoke();
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kMapIcon,
                                                     "图书馆还没开门。开放时间：<color=#336699FF>8点30分</color>。",
                                                     2.0f}}));
    EXPECT_EQ(s.Played(), Names{"CantTip"});

    // Open: the tap expands the card and the rule says nothing.
    s.SetClock(ClockTime(0, 12, 0));
    // The clock was set by hand without running a frame, so the limit is told the new time here
    // before the tap.
    limit->OnShow(s.sm->NowTime());
    a->backbutton->onClick.Invoke();
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(s.TakeNotices().empty());
    a->Collapse();

    // Heavy rain closes it inside its hours, with the rain's own words.
    limit->IsCloseByRain = true;
    limit->OnShow(s.sm->NowTime());
    EXPECT_FALSE(a->IsOpen);
    a->backbutton->onClick.Invoke();
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kMapIcon, "今日有大雨，此处暂时关闭。", 2.0f}}));
    a->OnYesButtonClick();  // a confirm that was already on screen gets the place's words
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kMapIcon, "今日有大雨，此处暂时关闭。", 2.0f}}));
    // The refused confirm must not have started a pass of time.
    EXPECT_FALSE(s.sm->IsTimeAtPassing);

    limit->IsCloseByRain = false;
    limit->OnShow(s.sm->NowTime());
    EXPECT_TRUE(a->IsOpen);
}

TEST(LocationTimeLimit, RefusalSaysWhichSideOfTheHoursItIs) {
    // The closed span runs from closing round to opening: its first half is "shut for
    // the day", its second half "not open yet".
    struct Case {
        Hours hours;
        int h, m;
        const char* side;
    };
    const Hours day{{8, 0}, {20, 0}, false};     // closed 20:00..8:00, half-way at 2:00
    const Hours night{{18, 0}, {2, 0}, true};    // closed 2:00..18:00, half-way at 10:00
    // The daytime case is closed for 12 hours from 20:00, so the text changes 6 hours in, at 2:00.
    // The overnight case is closed for 16 hours from 2:00 and changes after 8, at 10:00. No case
    // sits on the midpoint itself. At 8:00 sharp the answer is still "not open yet", because the
    // opening minute is excluded.
    const std::vector<Case> cases = {
        {day, 20, 0, "图书馆已闭馆。"},  {day, 23, 30, "图书馆已闭馆。"}, {day, 1, 59, "图书馆已闭馆。"},
        {day, 2, 1, "图书馆还没开门。"},     {day, 7, 59, "图书馆还没开门。"},    {day, 8, 0, "图书馆还没开门。"},
        {night, 2, 1, "图书馆已闭馆。"}, {night, 9, 59, "图书馆已闭馆。"}, {night, 10, 1, "图书馆还没开门。"},
        {night, 17, 59, "图书馆还没开门。"},
    };
    ActionScene s;
    LocationAction* a = s.AddCard("Library", 0);
    OpeningHours* limit = Limit(s, a, day);
    s.Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hours.overDay ? "overnight " : "daytime ") << c.h << ":" << c.m);
        limit->OpenTime = c.hours.open;
        limit->CloseTime = c.hours.close;
        limit->IsOverDay = c.hours.overDay;
        const std::string expected = std::string(c.side) + "开放时间：<color=#336699FF>" +
                                     c.hours.open.TransToString() + "</color>。";
        EXPECT_EQ(limit->RefuseText(ClockTime(2, c.h, c.m)), expected);
    }

    // A tap and a confirm that was on screen when the place shut both say so.
    limit->OpenTime = {8, 0};
    limit->CloseTime = {20, 0};
    limit->IsOverDay = false;
    s.SetClock(ClockTime(0, 21, 0));
    limit->OnShow(s.sm->NowTime());
    // The two refusals below mean nothing unless the place is really shut at 21:00, so the test
    // stops here if it is not.
    ASSERT_FALSE(a->IsOpen);
    a->backbutton->onClick.Invoke();
    a->OnYesButtonClick();
    const std::string shut = "图书馆已闭馆。开放时间：<color=#336699FF>8点整</color>。";
    EXPECT_EQ(s.TakeNotices(), (std::vector<Notice>{{kMapIcon, shut, 2.0f}, {kMapIcon, shut, 2.0f}}));
    EXPECT_EQ(s.Played(), (Names{"CantTip", "CantTip"}));
}
