// game/persistence/SaveNotice.h — a notice the player must see, whatever is on screen.
//
// The feed lives inside the phone, and the ending screen, the faint screen and the
// introduction all cover the phone. A refused load or a damaged record must not go
// unseen behind them, so such a notice is also shown on a banner of its own, drawn
// above every other canvas, for its stay time. The feed gets the same line, so it is in
// the history as well.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/feedback/IconType.h"

namespace engine {
class CanvasGroup;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class SaveNotice final : public engine::Component, public engine::SingleInstance<SaveNotice> {
public:

    // The banner is as wide as it can be up to this, and as tall as its text needs.
    static constexpr float kMaxWidth = 900.0f;
    static constexpr float kMinHeight = 110.0f;
    static constexpr float kScreenMargin = 24.0f;  // from the screen's sides
    static constexpr float kTextInset = 18.0f;

    // Scene data, set by the scene builder.
    engine::CanvasGroup* group = nullptr;
    engine::Label* text = nullptr;
    engine::Node* banner = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

    // Shows `str` on the banner for `time` seconds and posts it to the feed.
    void Show(IconType type, const std::string& str, float time);
    // The same through the instance; with none (a scene without the banner) the feed alone.
    static void Post(IconType type, const std::string& str, float time);

    bool IsShowing() const { return remaining_ > 0.0f; }
    const std::string& Shown() const;

    // The banner: a screen-space canvas named "SaveNotice" with "Banner/Text".
    static SaveNotice* Build(engine::Scene& scene);

private:
    // Fits the banner to the screen (an upright phone is narrower than the banner's
    // widest) and to its text (several slots told at once take several lines).
    void Fit();

    float remaining_ = 0.0f;
};

}  // namespace game
