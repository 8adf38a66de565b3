// game/scene/SaveDriverState.h — the driver's view of saving, settings and the
// introduction: the `saves`, `settings` and `intro` members of `state`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace game {

struct Subsystem;

// The saves' entry: builds the notice banner over every screen, reports SavesState.
extern const Subsystem kSavesEntry;

//   saves     [{key, day, money}] for every slot on the save page that holds a record
//             (day is the day index, as in `time`)
//   settings  {naturalPass, statusCheck, music, effects}: the switches as the page
//             shows them and the two volumes; null without a settings page
//   intro     {step: "conversation"|"transition"|"guide", bubbles, page} while the
//             introduction shows, else null
//   notice    the text on the banner above every screen while it shows, else null
void SavesState(engine::Scene& scene, nlohmann::json& state);

}  // namespace game
