// game/views/HeaderStatusLabels.h — percentage labels beside the three header bars.
//
// On phones and tablets the bars also carry their value as text; on a computer the
// labels stay hidden.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Label;
}

namespace game {

class Bar;

class HeaderStatusLabels final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    engine::Color energyColor = engine::Color::Hex(0x2EC27E);
    engine::Color HotColor = engine::Color::Hex(0xE8553D);
    engine::Color waterColor = engine::Color::Hex(0x3A86FF);
    engine::Color lowColor = engine::Color::Hex(0xB01C08);
    Bar* energyBar = nullptr;
    Bar* hotBar = nullptr;
    Bar* waterBar = nullptr;
    engine::Label* energyText = nullptr;
    engine::Label* hotText = nullptr;
    engine::Label* waterText = nullptr;

    void Start() override;
    void OnDestroy() override;

    void SetEnergyText(float zeroToOne);
    void SetHotText(float zeroToOne);
    void SetWaterText(float zeroToOne);
    // "37%": halves round to the even neighbour.
    static std::string SetTextPercent(float zeroToOne);
    // Halfway between the warning colour and the status's own, fully opaque.
    engine::Color WarningColor(const engine::Color& own) const;

private:
    bool subscribed_ = false;
};

}  // namespace game
