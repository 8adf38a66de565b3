#include "game/views/FaceIcon.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace game {

int FaceIcon::ExpressionIndex(float Amount) const {
    std::size_t index = 0;
    while (index < values.size() && Amount < values[index]) ++index;
    return static_cast<int>(index);
}

void FaceIcon::SetExpression(float Amount) {
    if (!image || sprites.empty()) return;
    // A scene that brought fewer faces than thresholds + 1 keeps showing its last face
    // below the thresholds it has no face for.
    const std::size_t index = std::min(static_cast<std::size_t>(ExpressionIndex(Amount)), sprites.size() - 1);
    image->sprite = sprites[index];
}

}  // namespace game
