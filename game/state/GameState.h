// game/state/GameState.h — everything a game is, as plain data.
//
// One value per game scene, owned by the scene (GameParts::state) and handed to the rules
// that change it and the views that show it. Nothing in here is an interface node, a
// component or a pointer into the scene, so a test of a rule builds a GameState on the
// stack and needs no scene at all. The save record is filled from it by the subsystems'
// entries (game/scene/Subsystem.h), with the few figures the content gives the scene (the
// clock's speed, the base heat, the shipped card list).
//
// Sections, one header each:
//   clock        the game time and the holds that stop it          (ClockState.h)
//   body         hotness, energy, water; the warnings' readiness,  (BodyState.h)
//                the temperature's pull, faints so far, bedtime
//   purse        the player's money, counted in fen                (Purse.h)
//   possessions  durable items, their listings, the home level     (Belongings.h)
//   place        the way point the player is at                    (Whereabouts.h)
//   tallies      dates so far, the fast-food work's earnings       (Tallies.h)
//   rent         whether the week's rent is paid                   (RentState.h)
//   weather      the month's weather                               (WeatherMonth.h)
//   sideGame     stones, flags, stamina, tower floor, cards        (SideGameProgress.h)
//   history      the month in review, day by day                   (HistoryState.h)
//   settings     what the player chose: time switch, status check, (Settings.h)
//                music and effect volumes
// The status words' language is not here: it is chosen for the whole run of the program,
// outside any one game (game/ui/Language.h).
#pragma once

#include "game/state/BodyState.h"
#include "game/state/ClockState.h"
#include "game/state/HistoryState.h"
#include "game/state/Belongings.h"
#include "game/state/Purse.h"
#include "game/state/RentState.h"
#include "game/state/Settings.h"
#include "game/state/SideGameProgress.h"
#include "game/state/Tallies.h"
#include "game/state/WeatherMonth.h"
#include "game/state/Whereabouts.h"

namespace game {

struct GameState {
    ClockState clock;
    BodyState body;
    Purse purse;
    Belongings possessions;
    Whereabouts place;
    Tallies tallies;
    RentState rent;
    WeatherMonth weather;
    SideGameProgress sideGame;
    HistoryState history;
    Settings settings;
};

}  // namespace game
