/*
 * Keeps a bar's fill, shows it on the image and tells listeners.
 */
#include "game/views/Bar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace game {

void Bar::SetBar(float fillAmount) {
    // std::clamp would pass a NaN through, so it counts as empty.
    fill_ = std::isnan(fillAmount) ? 0.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (hotBar) hotBar->SetFillAmount(fillAmount);
    JudgeHot();
}

float Bar::FillAmount() const { return hotBar ? hotBar->fillAmount() : fill_; }

void Bar::JudgeHot() { ChangeEvent.Invoke(FillAmount()); }

}  // namespace game
