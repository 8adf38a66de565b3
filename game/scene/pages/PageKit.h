// game/scene/pages/PageKit.h — pieces the possession pages share: a page title, a masked
// vertical list and a labelled caption.
#pragma once

#include <string>

#include "engine/text/TextLayout.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game::pagekit {

constexpr float kMargin = 24.0f;
constexpr float kTitleTop = 24.0f;
constexpr float kListTop = 168.0f;  // below the title and a row of tabs or hints

void Title(engine::Node* page, const std::string& title);
// A masked, scrolling list filling the page below `top`; returns its "Content", a
// vertical layout that follows its children.
engine::Node* List(engine::Node* page, const std::string& name, float top, float spacing = 14.0f);
engine::Label* Small(engine::Node* node, const std::string& text,
                     engine::TextAlignment alignment = engine::TextAlignment::MiddleLeft);

}  // namespace game::pagekit
