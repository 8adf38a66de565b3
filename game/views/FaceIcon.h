// game/views/FaceIcon.h — the header's face icon, following the body temperature.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class FaceIcon final : public engine::Component {
public:
    // Scene data. values are thresholds in descending order; sprites has one entry more.
    engine::Image* image = nullptr;
    std::vector<std::string> sprites;  // atlas cell names
    std::vector<float> values;

    void SetExpression(float Amount);
    // The sprite position SetExpression picks for Amount.
    int ExpressionIndex(float Amount) const;
};

}  // namespace game
