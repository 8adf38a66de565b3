// sim/SimGame.h — one whole game played headless through the real scenes, with the
// driver's commands only, by a Strategy.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "game/state/Money.h"
#include "sim/SimCity.h"
#include "sim/SoakCheck.h"
#include "sim/Strategy.h"

namespace sim {

struct GameResult {
    std::uint32_t seed = 0;
    int ending = -1;   // the ending shown, -1 when the game stopped at the day limit
    int day = 0;       // the day index reached
    int faints = 0;
    int firstFaintDay = -1;
    std::vector<double> moneyByDay;  // money at the first look of each day, yuan to the fen
    bool rentKnown = false;         // the game reports the rent
    bool rentPaid = false;
    int rentPaidDay = -1;
    int itemsOwned = 0;             // durable items owned at the end
    int acDay = -1;                 // the day the air conditioner was bought
    int cards = 0;                  // side game: different cards owned at the end
    int cardsTotal = 0;             // ... of this many in the collection
    double topUpMoney = 0.0;        // money paid for stones, yuan to the fen
    int topUps = 0;
    int moves = 0;
    double seconds = 0.0;
    std::string broken;  // a soak rule the game broke, with its frame
    nlohmann::json history = nlohmann::json::array();  // the month in review, as the driver gives it
};

class SimGame {
public:
    SimGame(std::uint32_t seed, Strategy& strategy, const SimCity& city, int maxDays);
    GameResult Play();

    // Checks every frame the game runs with the soak's rules; the first broken rule
    // ends the game and is reported in GameResult::broken.
    void CheckEveryFrame();

private:
    nlohmann::json Run(const std::string& command);
    nlohmann::json State();
    std::string Tap(const std::string& path);
    bool Visible(const std::string& path);
    void RunUntilFree();
    void WaitMinutes(int minutes);
    bool CarryOut(const SimMove& move, const SimView& view);
    // Flips the travel panel to the map (true) or to the place's cards.
    void ShowPanel(bool map);
    bool GoTo(const std::string& place, bool taxi);
    bool UseCard(const std::string& id);
    // A tap that waits out the landlord's chat if it covers the phone; the error or "".
    std::string TapThrough(const std::string& path);
    void WhileChatPlays();
    // Opens the shop app on `tab`, taps `entry` in `list` (scrolling to it), confirms and
    // closes the app again; true when the purchase went through.
    bool Shop(const std::string& tab, const std::string& list, const std::string& entry);
    void TapSomething();
    void Record(const nlohmann::json& s);

    Strategy& strategy_;
    const SimCity& city_;
    int maxDays_;
    std::mt19937 random_;
    engine::SceneDirector director_;
    engine::HeadlessDriver driver_{director_};
    GameResult result_;
    std::vector<std::string> tapTargets_;
    int tapsSinceLook_ = 0;
    nlohmann::json last_;
    bool fresh_ = false;  // last_ is the state as it is now
    int lastStones_ = -1;  // the stones and money at the last look, to tell a top-up
    game::Money lastMoney_;
    bool trace_ = false;
    std::unique_ptr<SoakCheck> soak_;  // HEATWAVE_SIM_TRACE: every move on standard error
};

}  // namespace sim
