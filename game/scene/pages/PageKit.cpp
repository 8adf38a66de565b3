/*
 * Builds a scrolling list as two nested nodes: a masked view sized from the page and, inside it, a
 * content node whose height fits its children. The ScrollRect on the view moves the content, so
 * callers add their entries to the returned content, not to the view.
 */
#include "game/scene/pages/PageKit.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/scene/PhonePages.h"

namespace game::pagekit {

engine::Node* List(engine::Node* page, const std::string& name, float top, float spacing) {
    constexpr float margin = PhonePages::kMargin;
    engine::Node* view = page->CreateChild(name);
    view->rect.SetAnchors({0, 0}, {1, 1});
    view->rect.pivot = {0.5f, 1};
    view->rect.anchoredPosition = {0, -top};
    // The anchors stretch, so these are differences from the page's size. With top at 168 the view
    // is shorter by 168 plus the margin, which leaves the margin free at the bottom.
    view->rect.sizeDelta = {-2 * margin, -top - margin};
    view->AddComponent<engine::RectMask>();
    // A clear backing, so the wheel and a drag between two entries still move the list.
    auto* backing = view->AddComponent<engine::Image>();
    backing->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    backing->raycastTarget = true;
    engine::Node* content = view->CreateChild("Content");
    content->rect.SetAnchors({0, 1}, {1, 1});
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    layout->controlChildWidth = true;
    layout->fitHeight = true;
    layout->spacing = spacing;
    layout->padding = {0.0f, 0.0f, 4.0f, 12.0f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    return content;
}

}  // namespace game::pagekit
