/*
 * Writes three status bars as percentages into header labels, with a blended colour as a warning.
 * On a non-mobile layout Start hides the labels and adds no handlers, which subscribed_ records
 * for OnDestroy. Otherwise each bar's ChangeEvent drives its own setter, and each setter builds
 * the text and picks the colour before Show writes both.
 */
#include "game/views/HeaderStatusLabels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Label.h"
#include "game/views/Bar.h"
#include "game/persistence/GameLoader.h"

namespace game {

namespace {

void Show(engine::Label* label, const std::string& text, const engine::Color& color) {
    // A scene may leave a label out; its bar's changes are then dropped here.
    if (!label) return;
    label->text = text;
    label->color = color;
}

}  // namespace

void HeaderStatusLabels::Start() {
    if (!GameLoader::IsMobile) {
        for (engine::Label* label : {energyText, hotText, waterText}) {
            if (label) label->node->SetActive(false);
        }
        return;
    }
    if (energyBar) {
        energyBar->ChangeEvent.Add(this, &HeaderStatusLabels::SetEnergyText);
        // Fills the label from the bar's present state, as the handler just added only hears later
        // changes.
        SetEnergyText(energyBar->FillAmount());
    }
    if (hotBar) {
        hotBar->ChangeEvent.Add(this, &HeaderStatusLabels::SetHotText);
        SetHotText(hotBar->FillAmount());
    }
    if (waterBar) {
        waterBar->ChangeEvent.Add(this, &HeaderStatusLabels::SetWaterText);
        SetWaterText(waterBar->FillAmount());
    }
    subscribed_ = true;
}

void HeaderStatusLabels::OnDestroy() {
    if (!subscribed_) return;
    if (energyBar) energyBar->ChangeEvent.Remove(this, &HeaderStatusLabels::SetEnergyText);
    if (hotBar) hotBar->ChangeEvent.Remove(this, &HeaderStatusLabels::SetHotText);
    if (waterBar) waterBar->ChangeEvent.Remove(this, &HeaderStatusLabels::SetWaterText);
    subscribed_ = false;
}

std::string HeaderStatusLabels::SetTextPercent(float zeroToOne) {
    // nearbyint rounds in the default mode, ties to even: 0.125 shows 12%, 0.135 14%.
    // Going through int also drops the sign of a negative zero.
    const float percent = std::nearbyint(zeroToOne * 100.0f);
    // The NaN test comes first because std::clamp would return the NaN, and the limits keep the
    // cast within int.
    const int whole = std::isnan(percent) ? 0 : static_cast<int>(std::clamp(percent, -1.0e9f, 1.0e9f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d%%", whole);
    return buffer;
}

engine::Color HeaderStatusLabels::WarningColor(const engine::Color& own) const {
    // Averages each channel with lowColor, so the warning keeps a tint of the label's own colour;
    // alpha is 1 whatever the inputs hold.
    return {(lowColor.r + own.r) / 2.0f, (lowColor.g + own.g) / 2.0f, (lowColor.b + own.b) / 2.0f, 1.0f};
}

void HeaderStatusLabels::SetEnergyText(float zeroToOne) {
    // The label warns at 30% and below, judged on the unrounded fill: 0.301 shows 30% in the
    // normal colour.
    Show(energyText, SetTextPercent(zeroToOne), zeroToOne > 0.3f ? energyColor : WarningColor(energyColor));
}

void HeaderStatusLabels::SetWaterText(float zeroToOne) {
    Show(waterText, SetTextPercent(zeroToOne), zeroToOne > 0.3f ? waterColor : WarningColor(waterColor));
}

void HeaderStatusLabels::SetHotText(float zeroToOne) {
    // Comfortable lies strictly between the limits, so a full bar warns as an almost empty one
    // does.
    const bool comfortable = 0.1f < zeroToOne && zeroToOne < 0.95f;
    Show(hotText, SetTextPercent(zeroToOne), comfortable ? HotColor : WarningColor(HotColor));
}

}  // namespace game
