// game/views/HealthFigures.h — the numbers on the health page.
//
// The body's temperature and the air's, energy, water, the next compulsory bedtime and
// the faints so far. The texts are rebuilt only when a shown figure changes, and not at
// all while the page is closed, so an idle frame costs a few comparisons.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/state/ClockTime.h"

namespace engine {
class Label;
}

namespace game {

class FaintManager;
class PlayerBioClock;
class StatusManager;

class HealthFigures final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    StatusManager* statusManager = nullptr;
    FaintManager* faintManager = nullptr;
    // The sleep rhythm; until there is one the bedtime reads "—".
    const PlayerBioClock* bioClock = nullptr;
    engine::Label* bodyText = nullptr;
    engine::Label* surroundText = nullptr;
    engine::Label* energyText = nullptr;
    engine::Label* waterText = nullptr;
    engine::Label* bedtimeText = nullptr;
    engine::Label* faintText = nullptr;

    void Start() override;
    void Update(float dt) override;

    // Rewrites every text whose figure changed since the last call.
    void Refresh();

    // "今天 23点整", "明天 2点整", "后天 1点30分", further off "第5天 2点整" (day 4), for a
    // time seen from day `today`.
    static std::string BedtimeText(const ClockTime& bedtime, int today);
    static std::string Temperature(float degrees);

private:
    struct Shown {
        int body = 0;      // tenths of a degree
        int surround = 0;  // tenths of a degree
        int energy = 0;
        int water = 0;
        int bedtime = 0;   // total minutes
        int today = 0;
        int faints = 0;
        bool bioClock = false;
    };
    Shown shown_;
    bool everShown_ = false;
};

}  // namespace game
