// game/scene/pages/PageKit.h — the masked, scrolling list the shop and the market pages
// show their entries in.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace game::pagekit {

// Below the page title and a row of tabs or a hint.
constexpr float kListTop = 168.0f;

// A masked, scrolling list filling the page below `top` inside the page margins; returns
// its "Content", a vertical layout that follows its children.
engine::Node* List(engine::Node* page, const std::string& name, float top, float spacing = 14.0f);

}  // namespace game::pagekit
