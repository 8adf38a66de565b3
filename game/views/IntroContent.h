// game/views/IntroContent.h — the first-run introduction.
//
// A new game opens with a chat on its own screen: the bubbles appear one after another,
// the player's first, with a "sent" sound for the player's and a "received" sound for
// the other side's. Then the chat flies into the phone and fades while the guide fades
// in: a few pages, one tap each. Game time does not pass by itself and the music stays
// off until the last guide page is tapped. A loaded game (its record says the intro was
// seen) goes straight to play with its music on. The skip button ends the whole
// introduction at once, for a player who has seen it before.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class StatusManager;

class IntroContent final : public engine::Component {
public:
    enum class Step : int { None = 0, Conversation, Transition, Guide, Done };

    // Scene data, set by the scene builder.
    engine::Node* canvas = nullptr;  // the intro's own canvas: shown for the chat only
    engine::Node* IntroPanelObj = nullptr;
    engine::CanvasGroup* introCanvasGroup = nullptr;
    engine::RectTransform* conversationRect = nullptr;
    bool IsFirstIntro = true;
    StatusManager* statusManager = nullptr;
    std::vector<engine::Node*> ConversationList;  // null entries are skipped
    float AppearTime = 1.0f;
    float DisappearTime = 0.8f;
    // Where the phone stands in the world, and the camera that shows it: the chat flies
    // to the phone's place on the screen.
    engine::Vector2 phoneTransform{0.0f, 0.0f};
    engine::Camera* camera = nullptr;
    engine::CanvasGroup* guideCanvasGroup = nullptr;
    engine::Node* guideCanvasObj = nullptr;
    std::vector<engine::Node*> guidList;  // at least one
    int guidNum = 0;
    std::vector<engine::Button*> skipButtons;  // on the chat and on the guide
    engine::Button* guideButton = nullptr;  // the guide's tap target

    void Start() override;
    void OnGuidePanelClick();
    // Ends the introduction at once, wherever it is.
    void OnSkipClick();

    // Skips the introduction of the scene if it shows, as its skip button would. Tools that
    // play games of their own call it before the game's first frame.
    static void SkipIn(engine::Scene& scene);

    Step CurrentStep() const { return step_; }
    int ShownBubbles() const { return shownBubbles_; }

private:
    engine::Sequence Conversation();
    // The chat faded out and put back as it began, and its canvas closed: where the
    // conversation ends, played through or skipped.
    void CloseChat();
    void Finish();
    static void MusicOn();

    engine::Vector2 ogPosition{0.0f, 0.0f};
    Step step_ = Step::None;
    int shownBubbles_ = 0;
    engine::SequenceId running_ = 0;
};

}  // namespace game
