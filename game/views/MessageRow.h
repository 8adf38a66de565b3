// game/views/MessageRow.h — the template the feed clones for every row.
//
// Message (the row, pivot at its top edge so it grows downward from where the list puts
// it)
//   Icon — the area's picture, top left
//   Text — the notification, wrapped beside the icon
#pragma once

namespace engine {
class Scene;
}

namespace game {

class Message;

class MessageRow {
public:
    static constexpr float kIconSize = 44.0f;
    static constexpr float kInset = 10.0f;
    static constexpr float kTextLeft = kInset + kIconSize + 12.0f;
    static constexpr float kTextVertical = 14.0f;
    static constexpr float kMinHeight = kIconSize + 2.0f * kInset;
    static constexpr float kFontSize = 24.0f;

    // Makes one row subtree under the scene root and returns its Message.
    static Message* Build(engine::Scene& scene);
};

}  // namespace game
