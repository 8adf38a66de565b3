/*
 * Turns the game's live status into the texts on the health page. While the page's canvas is
 * shown, Update calls Refresh, which takes a snapshot of the rounded figures, compares it with the
 * one kept from the last call and formats again where the two differ. Comparing rounded values
 * rather than raw floats keeps drift too small to see from rebuilding a text.
 */
#include "game/views/HealthFigures.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/world/PlayerBioClock.h"
#include "game/core/StatusManager.h"

namespace game {

namespace {

// Rounded to the shown precision, saturating so that a wild value cannot overflow.
int Rounded(float v, float scale) {
    const float r = std::round(v * scale);
    // Written as a negated test so that NaN, which fails every comparison, lands here too and does
    // not reach the cast.
    if (!(r > -1.0e9f)) return -1000000000;
    if (r > 1.0e9f) return 1000000000;
    return static_cast<int>(r);
}

void SetText(engine::Label* label, std::string text) {
    if (label && label->text != text) label->text = std::move(text);
}

}  // namespace

std::string HealthFigures::Temperature(float degrees) {
    char buffer[32];
    // Going through whole tenths also drops a negative zero: -0.04 gives 0 tenths and reads
    // "0.0°", not "-0.0°".
    std::snprintf(buffer, sizeof buffer, "%.1f°", static_cast<double>(Rounded(degrees, 10.0f)) / 10.0);
    return buffer;
}

std::string HealthFigures::BedtimeText(const ClockTime& bedtime, int today) {
    const int day = bedtime.Days();
    std::string prefix;
    if (day == today) {
        prefix = "今天 ";
    } else if (day == today + 1) {
        prefix = "明天 ";
    } else if (day == today + 2) {
        // Falling asleep late in the evening puts the next bedtime past tomorrow.
        prefix = "后天 ";
    } else {
        // Days count from 0, hence the + 1. A bedtime on a day already past ends up here as well.
        prefix = "第" + std::to_string(day + 1) + "天 ";
    }
    return prefix + bedtime.OneDayTransToString();
}

void HealthFigures::Start() { Refresh(); }

void HealthFigures::Update(float /*dt*/) {
    // A closed page (its canvas off) is not worth keeping up to date; it refreshes when
    // it is next drawn.
    if (!engine::Canvas::IsShownByCanvases(node)) return;
    Refresh();
}

void HealthFigures::Refresh() {
    // Leaves everShown_ false, so the first call that has a manager still writes all the texts.
    if (!statusManager) return;
    Shown now;
    now.body = Rounded(statusManager->PlayerHotness(), 10.0f);
    now.surround = Rounded(statusManager->WeatherHotness, 10.0f);
    now.energy = Rounded(statusManager->PlayerEnergy(), 1.0f);
    now.water = Rounded(statusManager->PlayerWater(), 1.0f);
    now.today = statusManager->NowTime().Days();
    now.bioClock = bioClock != nullptr;
    now.bedtime = bioClock ? bioClock->NextForceSleepTime().TransToMinutes() : 0;
    now.faints = faintManager ? faintManager->FaintNumber() : 0;

    // The first call writes everything: shown_ starts as zeros, and a real figure of 0 would
    // otherwise look unchanged and leave its label as it was.
    const bool all = !everShown_;
    everShown_ = true;
    if (all || now.body != shown_.body) SetText(bodyText, Temperature(statusManager->PlayerHotness()));
    if (all || now.surround != shown_.surround) SetText(surroundText, Temperature(statusManager->WeatherHotness));
    if (all || now.energy != shown_.energy) SetText(energyText, std::to_string(now.energy) + " / 100");
    if (all || now.water != shown_.water) SetText(waterText, std::to_string(now.water) + " / 100");
    // Today counts as well as the bedtime: a bedtime on day 3 reads "明天" on day 2 and must turn to
    // "今天" at midnight though it has not moved. The bioClock flag tells a missing clock, stored as
    // 0 minutes, from a bedtime of 0.
    if (all || now.bioClock != shown_.bioClock || now.bedtime != shown_.bedtime || now.today != shown_.today) {
        SetText(bedtimeText, bioClock ? BedtimeText(bioClock->NextForceSleepTime(), now.today) : "—");
    }
    if (all || now.faints != shown_.faints) SetText(faintText, std::to_string(now.faints) + " 次");
    shown_ = now;
}

}  // namespace game
