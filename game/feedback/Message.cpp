/*
 * Fills a row and measures it: both height queries end in HeightAt, and only PreferredSize applies
 * the row's animated scale.
 */
#include "game/feedback/Message.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

void Message::SetMessage(const std::string& iconSprite, const std::string& text) {
    if (icon) icon->sprite = iconSprite;
    if (textUI) textUI->text = text;
}

float Message::HeightAt(float width) const {
    // A row narrower than its side margins would otherwise give a negative text width.
    const float textWidth = std::max(0.0f, width - textLeft - textRight);
    const float textHeight = textUI ? textUI->PreferredSize(textWidth).y : 0.0f;
    return std::max(minHeight, textHeight + textTop + textBottom);
}

float Message::Height() const { return HeightAt(node->rect.Size().x); }

engine::Vector2 Message::PreferredSize(float availableWidth) const {
    // Used when the offer is zero or less, or 1.0e5 and up.
    const float width = node->rect.Size().x;
    // The list gives rows its own width; measure at that width when it offers one.
    const float measureWidth = availableWidth > 0.0f && availableWidth < 1.0e5f ? availableWidth : width;
    // At scale 0.5 a 40-unit row asks for 20.
    return {width, HeightAt(measureWidth) * std::max(0.0f, node->rect.localScale.y)};
}

}  // namespace game
