/*
 * Shows the energy, heat and water bars as coloured percentages on the mobile layout and hides
 * their labels elsewhere. Start subscribes to each bar's ChangeEvent and writes the current fill
 * once; later changes pass through SetTextPercent and a colour choice to Show. OnDestroy removes
 * the handlers only if Start added them.
 */
#include "game/views/HeaderStatues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Label.h"
#include "game/core/Bar.h"
#include "game/persistence/GetSaveBeforeLoad.h"

namespace game {

namespace {

void Show(engine::Label* label, const std::string& text, const engine::Color& color) {
    if (!label) return;
    label->text = text;
    label->color = color;
}

}  // namespace

void HeaderStatues::Start() {
    if (!GetSaveBeforeLoad::IsMobile) {
        for (engine::Label* label : {energyText, hotText, waterText}) {
            if (label) label->node->SetActive(false);
        }
        return;
    }
    if (energyBar) {
        energyBar->ChangeEvent.Add(this, &HeaderStatues::SetEnergyText);
        // Called directly so that the label has a value before the bar's next change.
        SetEnergyText(energyBar->FillAmount());
    }
    if (hotBar) {
        hotBar->ChangeEvent.Add(this, &HeaderStatues::SetHotText);
        SetHotText(hotBar->FillAmount());
    }
    if (waterBar) {
        waterBar->ChangeEvent.Add(this, &HeaderStatues::SetWaterText);
        SetWaterText(waterBar->FillAmount());
    }
    subscribed_ = true;
}

void HeaderStatues::OnDestroy() {
    if (!subscribed_) return;
    if (energyBar) energyBar->ChangeEvent.Remove(this, &HeaderStatues::SetEnergyText);
    if (hotBar) hotBar->ChangeEvent.Remove(this, &HeaderStatues::SetHotText);
    if (waterBar) waterBar->ChangeEvent.Remove(this, &HeaderStatues::SetWaterText);
    subscribed_ = false;
}

std::string HeaderStatues::SetTextPercent(float zeroToOne) {
    // nearbyint rounds in the default mode, ties to even: 0.125 shows 12%, 0.135 14%.
    // Going through int also drops the sign of a negative zero.
    const float percent = std::nearbyint(zeroToOne * 100.0f);
    // Casting a NaN or an out-of-range float to int is undefined, so a NaN shows as 0% and the
    // rest is limited first.
    const int whole = std::isnan(percent) ? 0 : static_cast<int>(std::clamp(percent, -1.0e9f, 1.0e9f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d%%", whole);
    return buffer;
}

engine::Color HeaderStatues::WarningColor(const engine::Color& own) const {
    // Halfway between the two colours and fully opaque: a red of 1.0 with a low red of 0.5 gives
    // 0.75.
    return {(lowColor.r + own.r) / 2.0f, (lowColor.g + own.g) / 2.0f, (lowColor.b + own.b) / 2.0f, 1.0f};
}

void HeaderStatues::SetEnergyText(float zeroToOne) {
    // Exactly 0.3 already warns.
    Show(energyText, SetTextPercent(zeroToOne), zeroToOne > 0.3f ? energyColor : WarningColor(energyColor));
}

void HeaderStatues::SetWaterText(float zeroToOne) {
    Show(waterText, SetTextPercent(zeroToOne), zeroToOne > 0.3f ? waterColor : WarningColor(waterColor));
}

void HeaderStatues::SetHotText(float zeroToOne) {
    // Warns at both ends, limits included, since too hot matters as much as too cold.
    const bool comfortable = 0.1f < zeroToOne && zeroToOne < 0.95f;
    Show(hotText, SetTextPercent(zeroToOne), comfortable ? HotColor : WarningColor(HotColor));
}

}  // namespace game
