// sim/GachaStrategy.h — the player hooked on the phone's card game: looks after the body
// and works as the sensible player does, and besides signs in every day, spends the
// stamina on quests and climbs the tower when it would otherwise only wait, draws
// whenever it holds the stones (ten at a time when it can) and tops the stones up with
// the money above what it keeps back for food and the rent.
//
// Everything is done with taps on the side game's real page: the app's icon, the tiles
// that slide their panels in, the panels' buttons, the draw's flash and its result, and
// the panels' back buttons and the quit button to put the phone away again. A panel is
// tappable only once it has slid in, so a tap the driver refuses is tried again a few
// frames later.
#pragma once

#include <map>
#include <string>

#include "game/sidegame/SideGameContent.h"
#include "sim/SensibleStrategy.h"
#include "sim/Strategy.h"

namespace sim {

class GachaStrategy final : public Strategy {
public:
    // Money kept back for meals and drinks whatever the side game offers.
    static constexpr float kFoodReserve = 80.0f;
    static constexpr float kRent = 500.0f;

    // Reads the side game's offers, quests and tower from the content folder the game
    // plays, so a retuned folder is what this player knows.
    GachaStrategy();
    explicit GachaStrategy(game::SideGameContent content);

    SimMove Next(const SimView& view, std::mt19937& random) override;
    void Refused(const SimMove& move, const SimView& view) override;

    enum class Errand { None, SignIn, TopUp, Draw, Quest, Tower };
    struct Goal {
        Errand errand = Errand::None;
        std::string panel;    // StonePanel, QuestPanel or DrawPanel
        std::string control;  // the button, below the side game's page
    };
    // What it would do on the phone now: the errands that take no game time (sign-in,
    // top-up, draw) whenever the body is not in trouble; with `idle` (the sensible
    // player would only wait) also a quest or a floor of the tower that ends before bed.
    Goal Wanted(const SimView& v, bool idle) const;
    // The money that may go on stones: above the food reserve and, while it is unpaid,
    // the rent. The one-time offers are cheap enough to come out of the rent's share.
    static float Spare(const SimView& v, bool oneTimeOffer);

private:
    // A step opens or closes something and is given time to settle; a quick one (the
    // draw's flash and result) answers at the next frame.
    enum class Tapped { None, Step, Quick, Control };

    SimMove TapStep(const std::string& path, bool settle = true);
    SimMove TapControl(const SimView& v, const Goal& goal);
    SimMove Reach(const SimView& v, const Goal& goal);
    SimMove CloseStep(const SimView& v);
    bool Effective(const SimView& v) const;  // whether the last control tap changed anything
    bool Cooling(Errand e, int now) const;

    SensibleStrategy body_;
    game::SideGameContent content_;
    Goal goal_;              // the errand under way, kept until its control is tapped
    Tapped tapped_ = Tapped::None;
    bool tapRefused_ = false;
    int failures_ = 0;       // refused taps in a row
    int pausedUntil_ = -1;   // the page would not answer: left alone until this minute
    // What the last control tap should have changed.
    Errand tappedErrand_ = Errand::None;
    int stonesBefore_ = 0, layerBefore_ = 0;
    float moneyBefore_ = 0.0f, staminaBefore_ = 0.0f;
    std::map<Errand, int> cooldown_;  // errands that did nothing, with the minute to try again
};

}  // namespace sim
