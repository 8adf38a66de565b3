#include "game/phone/MessageManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/LayoutGroup.h"
#include "game/phone/Message.h"

namespace game {

namespace {

// Full-size height: a row that is still growing counts as the row it is becoming.
float RowHeight(const Message* row) { return row->Height(); }

float RowY(const Message* row) { return row->rectTransform->anchoredPosition.y; }

// Layout units. The newest row is only chased out of the window once its top is this far
// above the window's top, and the chase stops this close to its bottom edge.
constexpr float kNewestRowSlack = 24.0f;
constexpr float kScrollTolerance = 8.0f;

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
    }

    messageList.clear();
    if (!messagePrefab || !contentTransform) return;
    const int rows = maxMessageLength + 10;
    for (int i = 0; i < rows; ++i) {
        if (Message* row = CreateNewMessage()) waitMessages.push_back(row);
    }
}

void MessageManager::OnDestroy() { ReleaseInstance(this); }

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
    return oldest;
}

std::optional<Message*> MessageManager::MessageDequeue(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= messageList.size()) return std::nullopt;
    Message* const row = messageList[static_cast<std::size_t>(index)];
    messageList.erase(messageList.begin() + index);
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
    for (int i = static_cast<int>(messageList.size()) - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) >= messageList.size()) continue;
        Message* const row = messageList[static_cast<std::size_t>(i)];
        if (!row->IsNew) continue;
        row->leftTime -= dt;
        if (row->leftTime < 0.0f) {
            row->IsNew = false;
            if (static_cast<int>(messageList.size()) > maxMessageLength) {
                StartSequence(ReturnOldestMessage());
            } else {
                StartSequence(HideMessage());
            }
        }
    }
}

void MessageManager::RebuildContentLayout() {
    if (engine::LayoutGroup* layout = engine::LayoutGroup::On(contentTransform)) layout->Rebuild();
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
    // A row recycled while it was still new must not carry its old countdown into this
    // appearance: it would expire mid-growth and scroll the list a second time.
    row->IsNew = false;
    row->node->SetActive(true);

    float t = 0.0f;
    float dt = scene().deltaTime();
    while (t < showTime) {
        t += dt;
        const float k = std::sqrt(t / showTime);
        row->node->rect.localScale = {k, k};
        RebuildContentLayout();
        dt = co_await engine::NextFrame();
    }
    // Also lays the list out at the exact final size: the last step may have overshot.
    row->node->rect.localScale = {1.0f, 1.0f};
    RebuildContentLayout();
    row->IsNew = true;
    row->leftTime = content.time > 0.0f ? content.time : stayTime;
    IsShowing = false;
    UpdateMessage();
}

engine::Sequence MessageManager::HideMessage() {
    if (messageList.empty()) co_return;
    // The oldest row's height, not the expiring row's: the window slides by whole rows
    // from the top of the list.
    const float h = RowHeight(messageList.front());
    float remaining = h;
    float t = 0.0f;
    float s = 0.0f;
    float dt = scene().deltaTime();
    while (t < showTime) {
        t += dt;
        const float next = std::sqrt(t / showTime);
        const float step = (next - s) * h;
        contentRect->anchoredPosition.y += step;
        remaining -= step;
        s = next;
        dt = co_await engine::NextFrame();
    }
    // Exactly h in total, also when the last step overshot.
    contentRect->anchoredPosition.y += remaining;
    StartSequence(HideLastMessage());
}

engine::Sequence MessageManager::ReturnOldestMessage() {
    const std::optional<Message*> oldest = MessageDequeue();
    if (!oldest) co_return;
    Message* const row = *oldest;
    float t = 0.0f;
    float dt = scene().deltaTime();
    while (t < showTime) {
        t += dt;
        // Held at zero on the last step: a negative scale would mirror the row and give
        // the layout a negative height for a frame.
        const float k = std::max(0.0f, 1.0f - std::sqrt(t / showTime));
        row->node->rect.localScale = {k, k};
        RebuildContentLayout();
        dt = co_await engine::NextFrame();
    }
    row->node->rect.localScale = {0.0f, 0.0f};
    row->node->SetActive(false);
    RebuildContentLayout();
    waitMessages.push_back(row);
    StartSequence(HideLastMessage());
    UpdateMessage();
}

engine::Sequence MessageManager::HideLastMessage() {
    if (messageList.empty()) co_return;
    const Message* const newest = messageList.back();
    const float y = RowY(newest);
    // Only when the newest row has already been scrolled mostly out of the window.
    if (!(contentRect->anchoredPosition.y > kNewestRowSlack - y)) co_return;
    const float h = RowHeight(newest);
    const float target = h - y;
    float t = 0.0f;
    float s = 0.0f;
    float dt = scene().deltaTime();
    while (contentRect->anchoredPosition.y + kScrollTolerance < target && t < showTime) {
        t += dt;
        const float next = std::sqrt(t / showTime);
        contentRect->anchoredPosition.y += (next - s) * h;
        s = next;
        dt = co_await engine::NextFrame();
    }
}

}  // namespace game
