// A card's cooldown is a timed run from the confirm: it ends on its minute, also after
// midnight, and a card without one may run again as soon as its activity is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/LocationAction.h"
#include "tests/game/world/LocationActionFixture.h"

using game::ClockTime;
using game::LocationAction;
using game::TimeSchedule;
using game_test::ActionScene;
using game_test::kMapIcon;
using game_test::Notice;

TEST(CardCooldown, EndsOnItsMinuteAlsoAfterMidnight) {
    struct Case {
        const char* name;
        ClockTime confirmAt;
        TimeSchedule cooldown;
        ClockTime nextUse;
        const char* refusal;  // at the minute before nextUse; null when that is still the run
    };
    const Case cases[] = {
        {"confirmed at 23:59, one hour", {0, 23, 59}, {1, 0}, {1, 0, 59}, "0点59分"},
        {"confirmed at 22:45, two hours", {0, 22, 45}, {2, 0}, {1, 0, 45}, "0点45分"},
        {"no cooldown", {0, 10, 0}, {0, 0}, {0, 10, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionScene s;
        LocationAction* a = s.AddCard("Free", 0);
        a->fourStatuses = {0.0f, 0.0f, 0.0f, 0.0f};
        a->timeCost = {0, 30};
        a->timeCoolDown = c.cooldown;
        s.Begin();
        s.SetClock(c.confirmAt);
        a->OnYesButtonClick();
        ASSERT_TRUE(s.sm->IsTimeAtPassing);
        s.RunPass();
        EXPECT_EQ(a->NextUse().TransToMinutes(), c.nextUse.TransToMinutes());
        s.TakeNotices();

        if (c.refusal) {
            s.SetClock(c.nextUse - ClockTime(0, 0, 1));
            a->OnYesButtonClick();
            EXPECT_EQ(s.TakeNotices(),
                      (std::vector<Notice>{{kMapIcon,
                                            std::string("太早啦，等到<color=#336699FF>") + c.refusal +
                                                "</color>再试试吧！",
                                            3.0f}}));
            EXPECT_FALSE(s.sm->IsTimeAtPassing);
            s.SetClock(c.nextUse);
        }
        a->OnYesButtonClick();
        EXPECT_TRUE(s.sm->IsTimeAtPassing);
        EXPECT_TRUE(s.TakeNotices().empty());
    }
}
