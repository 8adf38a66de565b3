#include "engine/ui/VerticalLayout.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

const std::vector<Vector2>& VerticalLayout::ChildSizes(const std::vector<Node*>& children, float width) const {
    const float inner = std::max(0.0f, width - padding.horizontal());
    sizes_.clear();
    for (const Node* c : children) {
        sizes_.push_back(ChildSize(*c, controlChildWidth ? inner : -1.0f, inner, false, controlChildHeight));
    }
    return sizes_;
}

Vector2 VerticalLayout::PreferredSize(float availableWidth) const {
    const std::vector<Node*>& children = ActiveChildren();
    // The natural width: the widest child as it would like to be.
    const float innerAvailable = std::max(0.0f, availableWidth - padding.horizontal());
    float widest = 0.0f;
    for (const Node* c : children) {
        widest = std::max(widest, ChildSize(*c, -1.0f, innerAvailable, true, false).x);
    }
    const float naturalWidth = widest + padding.horizontal();
    const float width = fitWidth ? std::min(naturalWidth, availableWidth) : availableWidth;

    float height = padding.vertical();
    const std::vector<Vector2>& sizes = ChildSizes(children, width);
    for (const Vector2& s : sizes) height += s.y;
    if (!sizes.empty()) height += spacing * static_cast<float>(sizes.size() - 1);
    measuredForRebuild_ = rebuilding();
    measuredWidth_ = width;
    return {naturalWidth, height};
}

void VerticalLayout::LayoutChildren() {
    // A rebuild that measured this layout at the width it now has (a list that follows
    // its content) places the children with the sizes it measured: measuring a feed of
    // rows twice per rebuild would double the cost of every frame of its animations.
    const bool measured = measuredForRebuild_ && rebuilding();
    measuredForRebuild_ = false;
    const std::vector<Node*>& children = ActiveChildren();
    if (children.empty()) return;
    const Vector2 size = node->rect.Size();
    const float innerWidth = std::max(0.0f, size.x - padding.horizontal());
    const float innerHeight = std::max(0.0f, size.y - padding.vertical());
    const std::vector<Vector2>& sizes =
        measured && measuredWidth_ == size.x && sizes_.size() == children.size() ? sizes_ : ChildSizes(children, size.x);

    float total = spacing * static_cast<float>(children.size() - 1);
    for (const Vector2& s : sizes) total += s.y;
    const float leftover = std::max(0.0f, innerHeight - total);
    const float share = childForceExpandHeight ? leftover / static_cast<float>(children.size()) : 0.0f;

    const float ax = AlignX(childAlignment);
    const float ay = AlignY(childAlignment);
    float y = padding.top + (childForceExpandHeight ? 0.0f : leftover * ay);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 s = sizes[i];
        const float slot = s.y + share;
        const float x = padding.left + (innerWidth - s.x) * ax;
        Place(*children[i], {x, y + (slot - s.y) * ay}, s);
        y += slot + spacing;
    }
}

}  // namespace engine
