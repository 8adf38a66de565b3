// game/views/StatusHeader.h — the phone header's statuses: the balance, the three bars,
// the face and the clock face.
//
// It shows the game's state and follows the status manager's events, each of which
// carries the whole fact: a money change its new balance, a body change the stored
// figure, the clock its current time, and a set of the statuses outright (a new or a
// loaded game's start, a direct store) all of them. When it wakes it shows the state as
// it stands, so it is right whichever of it and the status manager wakes first. It has
// no per-frame work: an idle frame costs nothing, and a change rewrites only what it
// touches (the clock face rebuilds its text only when the ten minutes change).
#pragma once

#include "engine/core/Component.h"
#include "game/state/BodyState.h"
#include "game/state/ClockTime.h"
#include "game/state/MoneyCause.h"
#include "game/state/StatusesSet.h"

namespace engine {
class Label;
}

namespace game {

class Bar;
class ClockFace;
class FaceIcon;
class StatusManager;
struct GameState;

class StatusHeader final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    // Whose events the header follows; it changes nothing there.
    StatusManager* statusManager = nullptr;
    // What the header shows when it wakes.
    const GameState* state = nullptr;
    engine::Label* moneyText = nullptr;
    FaceIcon* expression = nullptr;
    Bar* hotBar = nullptr;
    Bar* energyBar = nullptr;
    Bar* waterBar = nullptr;
    ClockFace* clockFace = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The temperature bar's fill for a body temperature: empty at 12°, full at 36°.
    static float HotFill(float hotness) { return (hotness - 12.0f) / 24.0f; }

private:
    void OnMoneyChange(const MoneyChange& change);
    void OnBodyChange(const BodyChange& change);
    void OnCheckNowTime(ClockTime now);
    void OnStatusesSet(const StatusesSet& set);

    void ShowMoney(Money balance);
    void ShowHotness(float hotness);
    void ShowEnergy(float energy);
    void ShowWater(float water);
    void ShowTime(const ClockTime& now);

    bool subscribed_ = false;
};

}  // namespace game
