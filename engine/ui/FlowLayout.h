// engine/ui/FlowLayout.h — children left to right, wrapping into rows (tags, item grids).
//
// A child goes on the current row if it fits in the inner width, else it starts a new
// row (a child wider than the whole row gets a row to itself). Each row is as high as its
// highest child; childAlignment places rows left, centre or right, children top, middle
// or bottom inside their row, and the block of rows within the layout's height. Children
// with a LayoutElement take their preferred size (no wider than a row); others keep their
// rectangle's size. With fitWidth the layout is one row wide and does not wrap.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class FlowLayout : public LayoutGroup {
public:
    Vector2 spacing{0.0f, 0.0f};  // between children in a row, between rows

    Vector2 PreferredSize(float availableWidth) const override;

protected:
    void LayoutChildren() override;

private:
    struct Row {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0.0f;
        float height = 0.0f;
    };
    // Breaks the children into rows of at most innerWidth.
    // Both lists are the layout's own, reused by the next call.
    const std::vector<Row>& Rows(const std::vector<Vector2>& sizes, float innerWidth) const;
    const std::vector<Vector2>& ChildSizes(const std::vector<Node*>& children, float innerWidth) const;
    float BlockHeight(const std::vector<Row>& rows) const;

    mutable std::vector<Vector2> sizes_;
    mutable std::vector<Row> rows_;
};

}  // namespace engine
