// game/scene/pages/HistoryPage.h — the month so far: the chart of every day's money,
// the hottest moment, the faints and the rent, and today's money in and out.
//
//   Phone/Screen/Apps/HistoryButton       the icon
//   Phone/Screen/Pages/HistoryPage        the page (Chart/MonthChart, Earned, Spent)
#pragma once

namespace game {

struct PhoneAppBuild;
struct Subsystem;

class HistoryPage {
public:
    // The app: its icon and its page.
    static const Subsystem kEntry;

    static void Build(PhoneAppBuild& app);
};

}  // namespace game
