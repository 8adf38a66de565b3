// game/scene/Scenes.h — what the program needs from the game: its scenes and the game's
// own fields of the headless driver's `state`.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class HeadlessDriver;
class Scene;
class SceneDirector;
}  // namespace engine

namespace game {

// The scene the program starts in.
inline constexpr const char* kFirstScene = "LoaderScene";

// Registers the loader scene and "GameScene" with the director.
void RegisterScenes(engine::SceneDirector& director);

// Wires the driver's state, tap and tree hooks to the game.
void ConnectDriver(engine::HeadlessDriver& driver);

// The game's own members of `state` (docs/driver.md), each hung on its subsystem's entry:
//   ClockAndBodyState  time, statues, weatherHotness, basicHotness, timeMulti,
//                      timePassingMulti, naturalPass, clockHolds, busy, passingMinutes,
//                      alarms, faintNumber, ending
//   WorldState         point, moving, taxi, page, weatherToday, weatherList,
//                      nextForceSleepTime, cards
//   MonthHistoryState  history
//   FeedAndSoundState  messages, sounds, drawCalls (what was posted and played since the
//                      last state, which the call takes)
void ClockAndBodyState(engine::Scene& scene, nlohmann::json& s);
void WorldState(engine::Scene& scene, nlohmann::json& s);
void MonthHistoryState(engine::Scene& scene, nlohmann::json& s);
void FeedAndSoundState(engine::Scene& scene, nlohmann::json& s);

// Esc and the browser's back gesture: what the phone's shared quit button does, when a
// page is open. Always true: backing out never closes the game by accident.
bool GoBack(engine::Scene& scene);

// The player is leaving: the page is hidden or closed, the window closed, the driver's
// input has ended. The game scene, when it is the current one, stores a volume still
// waiting to be stored (GameSetting::StoreNow) and writes where the player is under the
// resume key (SaveManager::WriteResume); any other scene has nothing to keep.
void Leave(engine::SceneDirector& director);

}  // namespace game
