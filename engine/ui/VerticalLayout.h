// engine/ui/VerticalLayout.h — children stacked top to bottom.
//
// controlChildWidth gives every child the inner width (rows that span a list); otherwise
// children keep their widths and are aligned by childAlignment. controlChildHeight (on by
// default) gives children that have a LayoutElement (a label, a nested layout) their
// preferred height at their width; children without one keep their height. Children
// that do not fill the height sit at the top, middle or bottom by childAlignment; with
// childForceExpandHeight the leftover height is shared out evenly instead, each child
// getting an equal slot and being aligned inside it. Off by default.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = true;
    bool childForceExpandHeight = false;

    Vector2 PreferredSize(float availableWidth) const override;

protected:
    void LayoutChildren() override;

private:
    // Child sizes when the layout is `width` wide, in a list of the layout's own that the
    // next call reuses.
    const std::vector<Vector2>& ChildSizes(const std::vector<Node*>& children, float width) const;

    mutable std::vector<Vector2> sizes_;
    // sizes_ holds the sizes the rebuild's measuring found at this width.
    mutable bool measuredForRebuild_ = false;
    mutable float measuredWidth_ = 0.0f;
};

}  // namespace engine
