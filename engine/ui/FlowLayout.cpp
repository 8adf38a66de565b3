/*
 * Measuring and placing run the same steps: size the children, break the sizes into rows, add up
 * the row heights. PreferredSize does this for an offered width and adds the padding;
 * LayoutChildren repeats it for the rectangle's actual width and then positions each child. The
 * sizes and rows sit in member lists that both paths overwrite, so a returned reference holds only
 * until the next call.
 */
#include "engine/ui/FlowLayout.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Layout arithmetic rounds a little; a child that fits to within this still fits.
constexpr float kFitSlack = 0.01f;

}  // namespace

// Entry i belongs to children[i]; Rows and LayoutChildren rely on that shared index.
const std::vector<Vector2>& FlowLayout::ChildSizes(const std::vector<Node*>& children, float innerWidth) const {
    sizes_.clear();
    for (const Node* c : children) sizes_.push_back(ChildSize(*c, -1.0f, innerWidth, true, true));
    return sizes_;
}

const std::vector<FlowLayout::Row>& FlowLayout::Rows(const std::vector<Vector2>& sizes, float innerWidth) const {
    std::vector<Row>& rows = rows_;
    rows.clear();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const Vector2 s = sizes[i];
        if (!rows.empty()) {
            Row& row = rows.back();
            const float widened = row.width + spacing.x + s.x;
            // With an inner width of 100 and spacing of 10, widths 40, 50 and 30 give 40 + 10 + 50
            // = 100, which fits, then 140, so the third child opens a new row.
            if (widened <= innerWidth + kFitSlack) {
                row.width = widened;
                row.height = std::max(row.height, s.y);
                ++row.count;
                continue;
            }
        }
        rows.push_back({i, 1, s.x, s.y});
    }
    return rows;
}

float FlowLayout::BlockHeight(const std::vector<Row>& rows) const {
    float h = 0.0f;
    for (const Row& r : rows) h += r.height;
    // The size is unsigned, so subtracting one from an empty list would wrap round.
    if (!rows.empty()) h += spacing.y * static_cast<float>(rows.size() - 1);
    return h;
}

Vector2 FlowLayout::PreferredSize(float availableWidth) const {
    const std::vector<Node*>& children = ActiveChildren();
    const float innerAvailable = std::max(0.0f, availableWidth - padding.horizontal());
    const std::vector<Vector2>& sizes = ChildSizes(children, innerAvailable);
    float oneRow = 0.0f;
    for (const Vector2& s : sizes) oneRow += s.x;
    if (!sizes.empty()) oneRow += spacing.x * static_cast<float>(sizes.size() - 1);

    // A fitting flow is one row; any other wraps at the width it is offered.
    const std::vector<Row>& rows = Rows(sizes, fitWidth ? oneRow : innerAvailable);
    float widest = 0.0f;
    for (const Row& r : rows) widest = std::max(widest, r.width);
    return {widest + padding.horizontal(), BlockHeight(rows) + padding.vertical()};
}

void FlowLayout::LayoutChildren() {
    const std::vector<Node*>& children = ActiveChildren();
    if (children.empty()) return;
    const Vector2 size = node->rect.Size();
    const float innerWidth = std::max(0.0f, size.x - padding.horizontal());
    const float innerHeight = std::max(0.0f, size.y - padding.vertical());
    const std::vector<Vector2>& sizes = ChildSizes(children, innerWidth);
    const std::vector<Row>& rows = Rows(sizes, innerWidth);

    const float ax = AlignX(childAlignment);
    const float ay = AlignY(childAlignment);
    // A block of 60 in a height of 100 with ay 0.5 starts 20 below the padding; one that is too
    // high starts at the padding and runs over the bottom.
    float y = padding.top + std::max(0.0f, innerHeight - BlockHeight(rows)) * ay;
    for (const Row& row : rows) {
        float x = padding.left + (innerWidth - row.width) * ax;
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            const Vector2 s = sizes[i];
            Place(*children[i], {x, y + (row.height - s.y) * ay}, s);
            x += s.x + spacing.x;
        }
        y += row.height + spacing.y;
    }
}

}  // namespace engine
