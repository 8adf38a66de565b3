// game/phone/MessageManager.h — the phone's notification feed.
//
// Everything in the game posts its notices here through MessageManager::instance. A
// posting waits in a queue; notices appear one at a time at the bottom of the list with a
// short growing animation, stay new for a few seconds and then expire, which scrolls the
// list up one row so the window keeps showing the recent ones. The list keeps a bounded
// history: past maxMessageLength rows the oldest shrinks away and its row is reused. All
// rows are made once when the feed is set up, so a burst of notices costs no allocation
// of nodes.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/phone/IconType.h"
#include "game/phone/MessageContent.h"

namespace engine {
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class Message;

// What was posted, as the headless driver reports it.
struct PostedMessage {
    int icon = 0;
    std::string text;
    float time = -1.0f;
};

class MessageManager final : public engine::Component, public engine::SingleInstance<MessageManager> {
public:
    // Builds one fresh row subtree (under the scene root) and returns its Message. The
    // row's node name is the template's name; the feed appends a running number.
    using RowTemplate = std::function<Message*(engine::Scene&)>;

    // Scene data, set by the scene builder.
    RowTemplate messagePrefab;
    int maxMessageLength = 25;
    // Atlas cell per IconType value, shop to unknown.
    std::vector<std::string> iconSprites;
    engine::Node* contentTransform = nullptr;      // the top-anchored vertical list
    engine::Node* scrollPanelTransform = nullptr;  // the scroll view around it
    float showTime = 0.4f;
    float stayTime = 5.0f;

    // Taken at set-up.
    engine::RectTransform* contentRect = nullptr;
    engine::RectTransform* scrollPanelRect = nullptr;
    engine::ScrollRect* scrollRectComponent = nullptr;

    // Rows in the list, oldest first; spare rows; postings not shown yet.
    std::vector<Message*> messageList;
    std::deque<Message*> waitMessages;
    std::deque<MessageContent> WaitContentList;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void AddMessage(IconType type, std::string str, float time);
    void AddMessage(IconType type, std::string str);
    void AddMessage(const MessageContent& content);

    // Takes the oldest row (or the one at index) out of the list.
    std::optional<Message*> MessageDequeue();
    std::optional<Message*> MessageDequeue(int index);

    // Everything posted since the last call, oldest first (at most the last 500).
    std::vector<PostedMessage> TakePosted();

    bool IsShowingMessage() const { return IsShowing; }

    static constexpr std::size_t kPostedLogLimit = 500;

private:
    Message* CreateNewMessage();
    void UpdateMessage();
    void RebuildContentLayout();
    engine::Sequence ShowMessage(MessageContent content);
    engine::Sequence HideMessage();
    engine::Sequence ReturnOldestMessage();
    engine::Sequence HideLastMessage();

    bool IsShowing = false;
    std::deque<PostedMessage> posted_;
};

}  // namespace game
