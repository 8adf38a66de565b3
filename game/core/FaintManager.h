// game/core/FaintManager.h — passing out when energy or water runs dry.
//
// Play stops, the faint screen fades in and its message types itself out, the statuses
// are reset to safe values and the player taps to continue. The fourth faint of a game
// is its end instead (ending 2). From the faint to the tap the clock is held.
#pragma once

#include "engine/core/Component.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
}  // namespace engine

namespace game {

class GameEnd;
class StatusManager;

class FaintManager final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::Node* canvasObj = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    float AppearTime = 2.0f;
    engine::Label* faintText = nullptr;
    StatusManager* statusManager = nullptr;

    bool isFaint = false;
    GameEnd* gameEnd = nullptr;
    // The game's state: the faints so far are the body's (BodyState::faints). Required:
    // set by the scene builder or a test's fixture (game/state/Required.h).
    GameState* state = nullptr;

    // Faints so far this game; kept in the save record.
    int& FaintNumber() { return Required(state).body.faints; }
    int FaintNumber() const { return Required(static_cast<const GameState*>(state)).body.faints; }

    // Seconds per typed character of the message.
    static constexpr float kTypeSeconds = 0.1f;

    // The faint screen starts hidden.
    void Awake() override;

    // Called by the energy and water accessors on running out; ignored while a faint is
    // under way.
    void StartFaint();
    // The faint screen's continue button.
    void OnButtonClick();

private:
    engine::Sequence Faint();
};

}  // namespace game
