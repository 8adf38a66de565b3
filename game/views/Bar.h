// game/views/Bar.h — one status bar of the phone header (temperature, energy or water).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
}

namespace game {

using BarChangeHandler = std::function<void(float bar)>;

class Bar final : public engine::Component {
public:
    // Scene data: the fill image (named alike on all three bars).
    engine::Image* hotBar = nullptr;

    // Raised with the clamped fill every time the bar is set.
    engine::Event<float> ChangeEvent;

    void SetBar(float fillAmount);
    float FillAmount() const;

private:
    void JudgeHot();

    // What the bar shows when the scene gave it no image.
    float fill_ = 1.0f;
};

}  // namespace game
