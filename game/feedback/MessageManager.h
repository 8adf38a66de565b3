// game/feedback/MessageManager.h — the phone's notification feed.
//
// Everything in the game posts its notices here through MessageManager::instance. A
// posting waits in a queue; notices appear one at a time at the bottom of the list with a
// short growing animation, stay new for a few seconds and then expire. The list keeps a
// bounded history: past maxMessageLength rows the oldest shrinks away and its row is
// reused. All rows are made once when the feed is set up, so a burst of notices costs no
// allocation of nodes.
//
// The window. The list glides (over showTime, square-root ease) to where its window
// shows the notices that are still new: its top edge on the top of the oldest new row,
// or, when the new rows are more than the window holds, on the first row boundary below
// which the newest row fits whole. Once nothing is new the window has scrolled past the
// newest row. Every place is taken from the rows as the list has laid them out, so rows
// of any height and any spacing between them land exactly on the window's edges, and a
// recycled row shrinking above the window does not move the rows in view.
//
// Scrolling back. The wheel and a drag over the feed move the list as any scroll view
// does, up to the oldest row and down no further than the window of new rows; the next
// notice to appear or expire brings the window back.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "game/feedback/IconType.h"
#include "game/feedback/MessageContent.h"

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
    // Where the list's anchored y would put the window now, and whether the list is still
    // gliding there.
    float WindowTarget() const;
    bool IsFollowing() const { return following_; }
    // The window was placed anew (a phone turned): the list keeps its rows where they are
    // and glides to where the new window wants them.
    void WindowPlaced() { FollowWindow(); }

    static constexpr std::size_t kPostedLogLimit = 500;

private:
    Message* CreateNewMessage();
    void UpdateMessage();
    void RebuildContentLayout();
    engine::Sequence ShowMessage(MessageContent content);
    // An expiry: the window moves on past the rows that are no longer new.
    void HideMessage();
    engine::Sequence ReturnOldestMessage();
    // Starts (or restarts, from where the list stands) the glide to the window.
    void FollowWindow();
    // Puts the list where the glide has it this frame; every step that changes the
    // list's layout calls it after the change, so the last call of a frame sees the
    // frame's final layout.
    void PlaceWindow();
    void Expire(Message* row);
    // The scroll view moved the list (wheel, drag, a fling): not below the window.
    void OnScrolled(engine::Vector2 normalized);
    float WindowHeight() const;

    bool IsShowing = false;
    std::deque<PostedMessage> posted_;

    int newRows_ = 0;           // rows in the list whose stay is counting down
    int animations_ = 0;        // appearances and recycles under way
    bool following_ = false;
    float followFrom_ = 0.0f;   // the list's y when the glide (re)started
    float followElapsed_ = 0.0f;
};

}  // namespace game
