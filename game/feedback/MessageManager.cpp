#include "game/feedback/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/LayoutGroup.h"
#include "game/feedback/Message.h"

namespace game {

namespace {

// A row's top edge below the list's top and the height the list gives it now (a growing
// or shrinking row takes its scaled height). Rows hang from their top edge.
float RowTop(const Message* row) { return -row->rectTransform->anchoredPosition.y; }
float RowExtent(const Message* row) { return row->rectTransform->Size().y; }

// Layout units: less than this is rounding, not a row that sticks out of the window.
constexpr float kFitSlack = 0.01f;

}  // namespace

void MessageManager::Awake() {
    if (!ClaimInstance(this)) return;

    if (contentTransform) contentRect = &contentTransform->rect;
    if (scrollPanelTransform) {
        scrollPanelRect = &scrollPanelTransform->rect;
        scrollRectComponent = scrollPanelTransform->GetComponent<engine::ScrollRect>();
    }
    // The scroll view puts its content back inside its limits whenever a layout changes,
    // while the feed scrolls expired rows out above the window until only the newest ones,
    // or none, are in view. An empty window's height below the rows makes every position
    // the feed uses one the scroll view accepts as it is.
    if (contentTransform) {
        engine::Node* window = scrollRectComponent ? scrollRectComponent->ViewportNode() : scrollPanelTransform;
        engine::LayoutGroup* layout = engine::LayoutGroup::On(contentTransform);
        if (layout && window) layout->padding.bottom = std::max(layout->padding.bottom, window->rect.Size().y);
    }
    // The view starts a hair inside its ends rather than exactly on one.
    if (scrollRectComponent) {
        const float v = scrollRectComponent->verticalNormalizedPosition();
        scrollRectComponent->SetVerticalNormalizedPosition(std::clamp(v, 0.0001f, 0.999f));
        scrollRectComponent->onValueChanged.Add(this, &MessageManager::OnScrolled);
    }

    messageList.clear();
    if (!messagePrefab || !contentTransform) return;
    const int rows = maxMessageLength + 10;
    for (int i = 0; i < rows; ++i) {
        if (Message* row = CreateNewMessage()) waitMessages.push_back(row);
    }
}

void MessageManager::OnDestroy() {
    if (scrollRectComponent && instance == this) scrollRectComponent->onValueChanged.Remove(this, &MessageManager::OnScrolled);
    ReleaseInstance(this);
}

Message* MessageManager::CreateNewMessage() {
    // Called from Awake, inside the scene's creation pass: the row's components join that
    // pass and are awakened with the rest of the scene.
    Message* row = messagePrefab(scene());
    if (!row) return nullptr;
    engine::Node* n = row->node;
    n->rect.localScale = {0.0f, 0.0f};
    n->SetParent(contentTransform);
    n->SetActive(false);
    n->name += std::to_string(messageList.size() + waitMessages.size());
    if (!row->rectTransform) row->rectTransform = &n->rect;
    return row;
}

void MessageManager::AddMessage(IconType type, std::string str, float time) {
    AddMessage(MessageContent(type, std::move(str), time));
}

void MessageManager::AddMessage(IconType type, std::string str) {
    AddMessage(MessageContent(type, std::move(str)));
}

void MessageManager::AddMessage(const MessageContent& content) {
    if (posted_.size() >= kPostedLogLimit) posted_.pop_front();
    posted_.push_back({static_cast<int>(content.iconType), content.text, content.time});
    WaitContentList.push_back(content);
    UpdateMessage();
}

std::vector<PostedMessage> MessageManager::TakePosted() {
    std::vector<PostedMessage> out(std::make_move_iterator(posted_.begin()),
                                   std::make_move_iterator(posted_.end()));
    posted_.clear();
    return out;
}

std::optional<Message*> MessageManager::MessageDequeue() {
    if (messageList.empty()) return std::nullopt;
    Message* const oldest = messageList.front();
    messageList.erase(messageList.begin());
    if (oldest->IsNew) {
        oldest->IsNew = false;
        --newRows_;
    }
    return oldest;
}

std::optional<Message*> MessageManager::MessageDequeue(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= messageList.size()) return std::nullopt;
    Message* const row = messageList[static_cast<std::size_t>(index)];
    messageList.erase(messageList.begin() + index);
    if (row->IsNew) {
        row->IsNew = false;
        --newRows_;
    }
    return row;
}

void MessageManager::UpdateMessage() {
    if (WaitContentList.empty()) return;
    if (IsShowing) return;
    if (waitMessages.empty()) {
        // With no row anywhere there is nothing to recycle, and starting a recycle that
        // ends at once would call straight back here.
        if (messageList.empty()) return;
        StartSequence(ReturnOldestMessage());
        return;
    }
    IsShowing = true;
    MessageContent content = std::move(WaitContentList.front());
    WaitContentList.pop_front();
    StartSequence(ShowMessage(std::move(content)));
}

void MessageManager::Update(float dt) {
    // Newest to oldest. A recycle started here removes the oldest row at once, so the
    // rows after it move down one place; the index arithmetic below accounts for that by
    // simply carrying on from i - 1.
    for (int i = static_cast<int>(messageList.size()) - 1; i >= 0 && newRows_ > 0; --i) {
        if (static_cast<std::size_t>(i) >= messageList.size()) continue;
        Message* const row = messageList[static_cast<std::size_t>(i)];
        if (!row->IsNew) continue;
        row->leftTime -= dt;
        if (row->leftTime < 0.0f) Expire(row);
    }
    if (following_) {
        followElapsed_ += dt;
        PlaceWindow();
        // Lands exactly: no appearance or recycle has changed the layout since the last
        // frame's final call.
        if (followElapsed_ >= showTime && animations_ == 0) following_ = false;
    }
}

void MessageManager::Expire(Message* row) {
    row->IsNew = false;
    --newRows_;
    if (static_cast<int>(messageList.size()) > maxMessageLength) {
        StartSequence(ReturnOldestMessage());
    } else {
        HideMessage();
    }
}

void MessageManager::RebuildContentLayout() {
    if (engine::LayoutGroup* layout = engine::LayoutGroup::On(contentTransform)) layout->Rebuild();
}

float MessageManager::WindowHeight() const {
    const engine::Node* window = scrollRectComponent ? scrollRectComponent->ViewportNode() : scrollPanelTransform;
    return window ? window->rect.Size().y : 0.0f;
}

float MessageManager::WindowTarget() const {
    if (messageList.empty()) return 0.0f;
    const Message* const newest = messageList.back();
    const float newestBottom = RowTop(newest) + RowExtent(newest);
    // The oldest row still to be read: new, or the one appearing now.
    std::size_t first = messageList.size();
    for (std::size_t i = 0; i < messageList.size(); ++i) {
        if (messageList[i]->IsNew || (IsShowing && i + 1 == messageList.size())) {
            first = i;
            break;
        }
    }
    if (first == messageList.size()) return newestBottom;
    // More new rows than the window holds: the oldest of them give way, whole rows at a
    // time, until the newest fits.
    const float window = WindowHeight();
    std::size_t top = first;
    while (top + 1 < messageList.size() && newestBottom - RowTop(messageList[top]) > window + kFitSlack) ++top;
    return RowTop(messageList[top]);
}

void MessageManager::FollowWindow() {
    if (!contentRect) return;
    // The window may have been placed anew (a phone turned) since the feed was set up.
    if (engine::LayoutGroup* layout = engine::LayoutGroup::On(contentTransform)) {
        const float window = WindowHeight();
        if (layout->padding.bottom < window) {
            layout->padding.bottom = window;
            layout->Rebuild();
        }
    }
    // The glide is kept as a distance from the window that shrinks to nothing, so a
    // window that moves meanwhile (a row growing below, one shrinking away above) is
    // followed exactly.
    followFrom_ = contentRect->anchoredPosition.y - WindowTarget();
    followElapsed_ = 0.0f;
    following_ = true;
    if (scrollRectComponent) scrollRectComponent->StopMovement();
}

void MessageManager::PlaceWindow() {
    if (!following_ || !contentRect) return;
    // A finger on the list holds it; the glide takes over again when it lets go.
    if (scrollRectComponent && scrollRectComponent->dragging()) return;
    const float k = showTime > 0.0f ? std::sqrt(std::min(1.0f, followElapsed_ / showTime)) : 1.0f;
    contentRect->anchoredPosition.y = WindowTarget() + followFrom_ * (1.0f - k);
}

void MessageManager::OnScrolled(engine::Vector2) {
    // While the list glides it is placed every frame; otherwise the player may scroll
    // back to older rows but not on past the window into emptiness.
    if (following_ || !contentRect) return;
    const float target = WindowTarget();
    if (contentRect->anchoredPosition.y > target + kFitSlack) {
        contentRect->anchoredPosition.y = target;
        if (scrollRectComponent) scrollRectComponent->StopMovement();
    }
}

engine::Sequence MessageManager::ShowMessage(MessageContent content) {
    Message* const row = waitMessages.front();
    waitMessages.pop_front();
    messageList.push_back(row);
    if (waitMessages.empty()) StartSequence(ReturnOldestMessage());
    row->node->SetAsLastSibling();
    const auto iconIndex = static_cast<std::size_t>(content.iconType);
    static const std::string noIcon;
    row->SetMessage(iconIndex < iconSprites.size() ? iconSprites[iconIndex] : noIcon, content.text);
    row->node->SetActive(true);
    ++animations_;
    // Laid out at once at no height, so the glide starts from where the row will grow.
    RebuildContentLayout();
    FollowWindow();

    float t = 0.0f;
    float dt = scene().deltaTime();
    while (t < showTime) {
        t += dt;
        const float k = std::sqrt(t / showTime);
        row->node->rect.localScale = {k, k};
        RebuildContentLayout();
        PlaceWindow();
        dt = co_await engine::NextFrame();
    }
    // Also lays the list out at the exact final size: the last step may have overshot.
    row->node->rect.localScale = {1.0f, 1.0f};
    RebuildContentLayout();
    --animations_;
    row->IsNew = true;
    ++newRows_;
    row->leftTime = content.time > 0.0f ? content.time : stayTime;
    PlaceWindow();
    IsShowing = false;
    UpdateMessage();
}

void MessageManager::HideMessage() { FollowWindow(); }

engine::Sequence MessageManager::ReturnOldestMessage() {
    const std::optional<Message*> oldest = MessageDequeue();
    if (!oldest) co_return;
    Message* const row = *oldest;
    ++animations_;
    // The rows below move up as it shrinks; the window moves with them.
    if (!following_) FollowWindow();
    float t = 0.0f;
    float dt = scene().deltaTime();
    while (t < showTime) {
        t += dt;
        // Held at zero on the last step: a negative scale would mirror the row and give
        // the layout a negative height for a frame.
        const float k = std::max(0.0f, 1.0f - std::sqrt(t / showTime));
        row->node->rect.localScale = {k, k};
        RebuildContentLayout();
        PlaceWindow();
        dt = co_await engine::NextFrame();
    }
    row->node->rect.localScale = {0.0f, 0.0f};
    row->node->SetActive(false);
    RebuildContentLayout();
    --animations_;
    PlaceWindow();
    waitMessages.push_back(row);
    UpdateMessage();
}

}  // namespace game
