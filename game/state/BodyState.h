// game/state/BodyState.h — the player's body (a section of GameState).
//
// Hotness, energy and water as the bars show them; the three warnings' readiness (a warning
// fires once on the way past its limit and is ready again only once the value is back in
// safe range); the speed of the body temperature as it follows the air (a spring, so a
// change of the air pulls it along smoothly); the faints so far; and the bedtime, the game
// time by which the player must be asleep. Hotness, energy, water, faints and bedtime are
// saved; the warnings and the spring's speed start afresh with every scene.
#pragma once

#include "game/state/ClockTime.h"

namespace game {

struct BodyState {
    float hotness = 0.0f;  // degrees
    float energy = 0.0f;   // 0..100
    float water = 0.0f;    // 0..100
    bool hotAlarmReady = true;
    bool energyAlarmReady = true;
    bool waterAlarmReady = true;
    float hotVelocity = 2.0f;  // degrees per game hour
    int faints = 0;
    ClockTime bedtime;
};

// Which value of the body changed.
enum class BodyValue : int { hotness, energy, water };

// One change of the body, whole: which value, from what to what (as stored, after its limits).
struct BodyChange {
    BodyValue value = BodyValue::hotness;
    float from = 0.0f;
    float to = 0.0f;
};

}  // namespace game
