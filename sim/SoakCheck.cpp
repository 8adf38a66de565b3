/*
 * Checks the rules a running game must keep, once after each frame, and returns the first broken
 * one as text with the frame number, or an empty string. Some rules look at this frame alone; the
 * clock and money rules compare it with the values kept from the last frame that passed.
 */
#include "sim/SoakCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "game/core/StatusManager.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"

namespace sim {

std::string SoakCheck::AfterFrame() {
    ++frames_;
    engine::Scene* scene = director_.current();
    const game::StatusManager* sm = scene ? scene->FindComponent<game::StatusManager>() : nullptr;
    // The sounds of this frame; the soak is their only reader.
    const std::vector<std::string> sounds = engine::AudioBackend::Get().TakePlayedNames();
    if (!sm) {
        // Drops the comparison with the last frame, so a new game may start with an earlier clock
        // and other money.
        seen_ = false;  // between scenes (a restart from an ending)
        return {};
    }
    const auto where = [&] { return " (frame " + std::to_string(frames_) + ")"; };
    const float energy = sm->PlayerEnergy(), water = sm->PlayerWater();
    // Written as a negated range so that NaN, which fails every comparison, is reported too. The
    // small margin forgives float rounding: -0.0005 passes, -0.01 does not.
    if (!(energy >= -1e-3f && energy <= 100.001f)) return "energy left 0..100: " + std::to_string(energy) + where();
    if (!(water >= -1e-3f && water <= 100.001f)) return "water left 0..100: " + std::to_string(water) + where();
    if (!std::isfinite(sm->PlayerHotness())) return "body temperature is not a number" + where();
    if (!std::isfinite(sm->PlayerMoney())) return "money is not a number" + where();

    const int minute = sm->NowTime().TransToMinutes();
    const float money = sm->PlayerMoney();
    const bool busy = !sm->IsNotBusy();
    if (seen_) {
        // An equal minute is fine, as several frames can fall within one game minute.
        if (minute < lastMinute_) {
            return "the clock went back from " + std::to_string(lastMinute_) + " to " + std::to_string(minute) + where();
        }
        const bool paid = std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) {
            return s == "Spend_Money" || s == "Earn_Money" || s == "Ok";
        });
        // The last frame's busy flag counts too, so a change that lands in the very frame an
        // activity ends is not reported.
        if (std::fabs(money - lastMoney_) > 1e-3f && !busy && !lastBusy_ && !paid) {
            return "money changed from " + std::to_string(lastMoney_) + " to " + std::to_string(money) +
                   " with no pass, payment or income" + where();
        }
    }
    int running = 0;
    if (const auto* manager = scene->FindComponent<game::LocationActionManager>()) {
        for (const game::LocationAction* a : manager->Actions()) running += a && a->MinutesLeft() > 0 ? 1 : 0;
    }
    if (running > 1) return std::to_string(running) + " action cards run at once" + where();
    // The reverse is allowed: the player may be busy with no card running.
    if (running == 1 && !busy) return "an action card runs while the player is free" + where();

    seen_ = true;
    lastMinute_ = minute;
    lastMoney_ = money;
    lastBusy_ = busy;
    return {};
}

}  // namespace sim
