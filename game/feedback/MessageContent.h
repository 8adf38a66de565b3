// game/feedback/MessageContent.h — one posted notification: icon, line of text, stay time.
#pragma once

#include <string>

#include "game/feedback/IconType.h"

namespace game {

class MessageContent {
public:
    IconType iconType = IconType::unknown;
    // Shown unchanged; may carry <color=#RRGGBBAA>…</color> runs.
    std::string text;
    // Seconds the row stays new once fully shown; zero or less means the feed's stayTime.
    float time = -1.0f;

    MessageContent() = default;
    // The default stay.
    MessageContent(IconType icon, std::string str);
    MessageContent(IconType icon, std::string str, float t);
};

}  // namespace game
