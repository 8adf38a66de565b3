/*
 * Shows one notice at a time on a banner that stays opaque, then fades out, and passes the same
 * notice to the feed. Post goes through the live instance to Show, which sets the text, size and
 * countdown; Update runs the countdown down and derives the alpha from it. There is no queue: a
 * notice shown while another is up replaces it.
 */
#include "game/persistence/SaveNotice.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Feedback.h"
#include "game/ui/SortOrder.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.3f;
}

void SaveNotice::Awake() {
    if (!ClaimInstance(this)) return;
    if (group) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
}

void SaveNotice::OnDestroy() { ReleaseInstance(this); }

void SaveNotice::Update(float dt) {
    if (remaining_ <= 0.0f) return;
    Fit();
    remaining_ = std::max(0.0f, remaining_ - dt);
    // Capped at 1 until the last kFadeSeconds, so only the tail fades: with 0.15 s left the alpha
    // is 0.5.
    if (group) group->alpha = std::min(1.0f, remaining_ / kFadeSeconds);
}

void SaveNotice::Show(IconType type, const std::string& str, float time) {
    if (text) text->text = str;
    Fit();
    // The fade comes on top of the stay: a time of 0.5 gives 1 + 0.3 = 1.3 s, while the feed gets
    // the 0.5 unchanged.
    remaining_ = std::max(time, 1.0f) + kFadeSeconds;
    if (group) group->alpha = 1.0f;
    Feedback::Post(type, str, time);
}

void SaveNotice::Post(IconType type, const std::string& str, float time) {
    if (instance) {
        instance->Show(type, str, time);
    } else {
        Feedback::Post(type, str, time);
    }
}

void SaveNotice::Fit() {
    if (!banner || !text || !banner->parent()) return;
    const engine::Vector2 screen = banner->parent()->rect.Size();
    // A parent 400 wide gives 400 - 48 = 352, which leaves 316 for the text.
    const float width = std::max(0.0f, std::min(kMaxWidth, screen.x - 2.0f * kScreenMargin));
    const float needed = text->PreferredSize(width - 2.0f * kTextInset).y + 2.0f * kTextInset;
    banner->rect.sizeDelta = {width, std::max(kMinHeight, needed)};
}

// The text outlives the fade; IsShowing tells whether the banner is still up.
const std::string& SaveNotice::Shown() const {
    static const std::string none;
    return text ? text->text : none;
}

SaveNotice* SaveNotice::Build(engine::Scene& scene) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, "SaveNotice", engine::RenderMode::ScreenSpace);
    canvas->sortOrder = sortOrder::kTopNotice;  // above the ending, faint and intro screens
    auto* group = canvas->node->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    engine::Node* banner =
        UiFactory::Box(canvas->node, "Banner", {0.5f, 1}, {0, -40}, {SaveNotice::kMaxWidth, SaveNotice::kMinHeight});
    UiFactory::Panel(banner, engine::Color::Hex(0x1F2233, 0.94f), 28.0f, true);
    auto* label = UiFactory::Text(UiFactory::Fill(banner, "Text", SaveNotice::kTextInset), "", palette::kBodySize,
                                  palette::kTextOnDark, true, engine::TextAlignment::MiddleCenter);
    auto* notice = canvas->node->AddComponent<SaveNotice>();
    notice->group = group;
    notice->text = label;
    notice->banner = banner;
    return notice;
}

}  // namespace game
