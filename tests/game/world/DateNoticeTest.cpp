// A date that does not end the game ends with a word on how it went: a good time when it
// ran its two hours, a broken-off one when the body stopped it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/DateEnd.h"
#include "tests/game/world/LocationActionFixture.h"

using game::DateEnd;
using game::LocationAction;
using game_test::ActionScene;
using game_test::kHealthIcon;

TEST(DateNotice, SaysHowTheDateWent) {
    const struct {
        float energyBefore;
        const char* said;
    } cases[] = {
        {80.0f, DateEnd::kWentWellText},
        // Tired enough that the date's own drain crosses the mark that stops an activity.
        {11.0f, DateEnd::kCutShortText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energyBefore);
        ActionScene s;
        LocationAction* date = s.AddCard("Date", 0);
        date->fourStatuses = {0.0f, 0.0f, -5.0f, 0.0f};
        date->timeCost = {2, 0};
        auto* dateEnd = s.scene.CreateNode("DateEnd")->AddComponent<DateEnd>();
        dateEnd->dateAction = date;
        dateEnd->state = &s.state;
        s.Begin();
        s.sm->Body().energy = c.energyBefore;
        const int start = s.Minutes();
        date->OnYesButtonClick();
        s.RunPass();
        EXPECT_EQ(s.Minutes() - start == 120, c.said == DateEnd::kWentWellText);
        EXPECT_EQ(dateEnd->DateSum(), 1);
        const std::vector<game_test::Notice> notices = s.TakeNotices();
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.back().icon, kHealthIcon);
        EXPECT_EQ(notices.back().text, c.said);
    }
}
