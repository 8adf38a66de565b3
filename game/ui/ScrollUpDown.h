// game/ui/ScrollUpDown.h — flings a scroll view toward one end and flips its arrow.
//
// The travel panel is one scroll view with the map at the top and the current place's
// cards at the bottom; this sends it toward the cards ("up": the content moves up) or
// back to the map. A fling is a starting speed proportional to the content's height, so
// long and short contents take about the same time; the scroll view's own deceleration
// brings it to rest.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class ScrollUpDown final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::ScrollRect* sr = nullptr;
    engine::Node* scrollContent = nullptr;
    std::string up;    // arrow sprites
    std::string down;
    engine::Image* image = nullptr;
    engine::Button* scrollButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // Straight to the bottom end (the cards), without a fling.
    void UpToTop();
    void OnValueChanged(bool IsUp);
    // The arrow button was tapped.
    void OnButtonClick();
    void OnStoneChargeClick();
    void VelocityToTop();
    void SetVelocityDirection(bool IsUp, float Speed);

    bool GetIsUp() const { return isUp; }

private:
    engine::RectTransform* contentRT = nullptr;
    float speed = 1.0f;
    bool isUp = false;
};

}  // namespace game
