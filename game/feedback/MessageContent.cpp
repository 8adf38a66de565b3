/*
 * Both constructors move the text into place; without a time, -1 leaves the stay to the feed.
 */
#include "game/feedback/MessageContent.h"

#include <utility>

namespace game {

MessageContent::MessageContent(IconType icon, std::string str)
    : iconType(icon), text(std::move(str)), time(-1.0f) {}

MessageContent::MessageContent(IconType icon, std::string str, float t)
    : iconType(icon), text(std::move(str)), time(t) {}

}  // namespace game
