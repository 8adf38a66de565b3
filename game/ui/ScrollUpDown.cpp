/*
 * Sends a scroll view toward one of its two ends by giving it a starting velocity, and keeps the
 * arrow sprite in step. The arrow's click and the velocity calls set isUp, and some set speed,
 * before handing over to OnValueChanged, which does the moving. UpToTop skips that path and sets
 * the position directly.
 */
#include "game/ui/ScrollUpDown.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/feedback/Feedback.h"

namespace game {

void ScrollUpDown::Awake() {
    if (image) image->sprite = up;
    if (scrollContent) contentRT = &scrollContent->rect;
    if (scrollButton) scrollButton->onClick.Add(this, &ScrollUpDown::OnButtonClick);
}

void ScrollUpDown::OnDestroy() {
    if (scrollButton) scrollButton->onClick.Remove(this, &ScrollUpDown::OnButtonClick);
}

void ScrollUpDown::UpToTop() {
    if (image) image->sprite = down;
    if (sr) sr->SetVerticalNormalizedPosition(0.0001f);
    isUp = true;
}

void ScrollUpDown::OnValueChanged(bool IsUp) {
    if (sr) {
        // Off the very ends, so that the view can start moving either way.
        sr->SetVerticalNormalizedPosition(std::clamp(sr->verticalNormalizedPosition(), 0.0001f, 0.9999f));
    }
    if (image) image->sprite = IsUp ? down : up;
    const float h = contentRT ? contentRT->Size().y : 0.0f;
    // Leaves isUp alone, so callers set it first. With speed 1 and content 2000 tall, up starts at
    // 4000 and down at -6000.
    if (sr) sr->velocity = IsUp ? engine::Vector2{0.0f, h * speed * 2.0f} : engine::Vector2{0.0f, -h * speed * 3.0f};
    // The arrow would otherwise stay highlighted as the selected control.
    if (engine::EventSystem* events = engine::EventSystem::Of(scene())) events->SetSelected(nullptr);
}

void ScrollUpDown::OnButtonClick() {
    Feedback::Play(isUp ? "LabelNotChose" : "LabelChose");
    isUp = !isUp;
    OnValueChanged(isUp);
}

void ScrollUpDown::OnStoneChargeClick() {
    Feedback::Play("ButtonClick");
    isUp = true;
    speed = 1.0f;
    OnValueChanged(true);
}

void ScrollUpDown::VelocityToTop() {
    isUp = true;
    speed = 1.0f;
    OnValueChanged(true);
}

// The speed given here lasts: later arrow taps use it until another call changes it.
void ScrollUpDown::SetVelocityDirection(bool IsUp, float Speed) {
    isUp = IsUp;
    speed = Speed;
    OnValueChanged(IsUp);
}

}  // namespace game
